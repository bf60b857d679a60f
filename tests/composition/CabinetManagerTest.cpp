/*
 * Fixture helpers for cabinet manager tests. The constructor points the partner profile URL at the
 * cabinet host, `serveDocument` registers a fixture document on the loopback server, and
 * `makeManager` builds a manager and pins its table to the window. The table is also handed to the
 * recording height delegate, so later height reports can read its constraint. `showsLoader`,
 * `showsErrorRow` and `waitForLoad` judge progress by what the single placeholder row contains.
 */
#include "tests/composition/CabinetManagerTest.h"

#include "kit/state/CatErrorView.h"
#include "kit/state/LoadingView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestPaths.h"

namespace morvik::testing {

CabinetManagerTest::CabinetManagerTest() {
  settings.setPartnerProfileUrl(std::string("https://") + kCabinetHost + "/profile");
}

std::string CabinetManagerTest::cabinetFixture(const std::string& folder, const std::string& name) {
  return readFile(sourceDirectory() / "fixtures/cabinet" / folder / (name + ".json"));
}

// Example: `serveDocument("basic")` answers "/external_partners/kyv/basic.json" with status 200
// and the text of fixtures/cabinet/documents/basic.json.
void CabinetManagerTest::serveDocument(const std::string& name) {
  server().answer("/external_partners/kyv/" + name + ".json",
                  FixtureAnswer::json(200, cabinetFixture("documents", name)));
}

std::shared_ptr<MVKPersonalCabinetManager> CabinetManagerTest::makeManager(
    const std::string& client, const std::shared_ptr<MVKAnalyticEventHandler>& handler) {
  // Set before the manager is made, since the client identifier selects which served document the
  // cabinet receives.
  settings.setClientId(client);
  auto manager = platform::make<MVKPersonalCabinetManager>(partner, handler);
  const auto view = manager->tableView()->view();
  window->addSubview(view);
  // Pinned at top, leading and trailing only, with no height constraint, so the table's height is
  // its own and can be reported to the partner.
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  platform::NSLayoutConstraint::activateConstraints({
      view->topAnchor()->constraintEqualToAnchor(window->topAnchor()),
      view->leadingAnchor()->constraintEqualToAnchor(window->leadingAnchor()),
      view->trailingAnchor()->constraintEqualToAnchor(window->trailingAnchor()),
  });
  // Only a weak reference is kept, so the delegate reports -1 once the table is gone. The cast
  // assumes the manager's view is a `PersonalCabinetTableView`.
  partner->table = std::static_pointer_cast<PersonalCabinetTableView>(view);
  return manager;
}

bool CabinetManagerTest::showsLoader(const MVKPersonalCabinetManager& manager) {
  // True only when there is exactly one row and the first subview of its content is a
  // `LoadingView`. An empty content view gives false.
  if (manager.views().size() != 1) return false;
  const auto& content = manager.views().front()->contentView()->subviews();
  return !content.empty() && std::dynamic_pointer_cast<LoadingView>(content.front()) != nullptr;
}

bool CabinetManagerTest::showsErrorRow(const MVKPersonalCabinetManager& manager) {
  if (manager.views().size() != 1) return false;
  const auto& content = manager.views().front()->contentView()->subviews();
  return !content.empty() && std::dynamic_pointer_cast<CatErrorView>(content.front()) != nullptr;
}

// Stops as soon as the loader row is replaced, whether by content or by the error row.
void CabinetManagerTest::waitForLoad(const MVKPersonalCabinetManager& manager) {
  clock.pumpUntil([&] { return !showsLoader(manager); });
}

// Same assumption as in `makeManager`: the table's view is a `PersonalCabinetTableView`.
PersonalCabinetTableView& CabinetManagerTest::table(const MVKPersonalCabinetManager& manager) {
  return static_cast<PersonalCabinetTableView&>(*manager.tableView()->view());
}

}  // namespace morvik::testing
