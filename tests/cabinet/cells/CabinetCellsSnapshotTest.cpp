// The cabinet's cells as a person sees them: loaded, and while they load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cabinet/builders/SectionBuilder.h"
#include "cabinet/cells/PCListSectionCell.h"
#include "cabinet/cells/PCNoScrollSectionCell.h"
#include "cabinet/cells/PCPhoneBlockCell.h"
#include "cabinet/cells/PCUserInfoCell.h"
#include "cabinet/widgets/PCHotkeyButton.h"
#include "cabinet/widgets/PCItemDataButton.h"
#include "core/appearance/Palette.h"
#include "platform/uikit/render/ViewRenderer.h"
#include "skeleton/flow/SkeletonFlow.h"
#include "tests/cabinet/support/CabinetFixtures.h"
#include "tests/cabinet/support/CabinetWidgetTest.h"
#include "tests/support/ScopedScreen.h"
#include "tests/support/SnapshotTesting.h"

namespace morvik {
namespace {

using platform::Json;
using platform::UIUserInterfaceStyle;

// Runs each snapshot once in light and once in dark style; the parameter is the interface style
// forced on the screen view.
class CabinetCellsSnapshotTest : public testing::CabinetWidgetTest,
                                 public ::testing::WithParamInterface<UIUserInterfaceStyle> {
protected:
  // The cells of `sections`, on a 375-point-wide screen.
  std::shared_ptr<platform::UIView> screenOf(const std::vector<Json>& sections) {
    const auto screen = platform::make<platform::UIView>();
    screen->setOverrideUserInterfaceStyle(GetParam());
    screen->setBackgroundColor(Palette::sheetBackground());
    for (const Json& section : sections) {
      // Cells go into `cells` in the order of `sections`, and picturesArrived finds each cell by
      // that position.
      const auto cell = buildSectionCell(testing::cabinetModel<PCUniversalWidgetModel>(section), host, sameService);
      // A missing cell fails the test, but the rest of the screen is still built.
      EXPECT_NE(cell, nullptr) << section.dump();
      if (!cell) continue;
      cells.push_back(cell);
      screen->addSubview(cell);
    }
    return screen;
  }

  // Stacks the cells as a self-sizing table does: each as high as it fits
  // at the table's width.
  void layOut(platform::UIView& screen) const {
    // A 16-point inset on each side leaves 343 of the 375 points for the cells.
    constexpr platform::CGFloat kInset = 16;
    constexpr platform::CGFloat kWidth = 375 - 2 * kInset;
    platform::CGFloat y = kInset;
    for (const auto& cell : cells) {
      // Required priority fixes the width at 343, while the fitting-size level lets the height
      // shrink to what the content needs.
      const platform::CGFloat height =
          cell->systemLayoutSizeFitting({kWidth, 0}, platform::UILayoutPriority::required(),
                                        platform::UILayoutPriority::fittingSizeLevel())
              .height;
      cell->setFrame({kInset, y, kWidth, height});
      // Cells stack with no gap: heights of 100 and 50 put them at y 16 and 116 and make the
      // screen 16 + 150 + 16 = 182 points high.
      y += height;
    }
    screen.setFrame({0, 0, 375, y + kInset});
    // Lays out the subviews at once, so the render that follows sees the final frames.
    screen.layoutIfNeeded();
  }

  // A click that opens a cabinet page in the browser.
  static Json click(const std::string& page) { return {{"browserUrl", "https://cabinet.stand.test/pages/" + page}}; }
  static Json widget(const char* type, Json data) { return {{"type", type}, {"data", std::move(data)}}; }
  // A section or widget with only a load link, the fixture's stalled payload link, so it shows its
  // loading state.
  static Json loading(const char* type) { return {{"type", type}, {"load", payloadLink("stalled")}}; }

  // The pictures of the loaded screen: the badge, the header's two hotkey
  // icons, the phone's icon, the row's two hotkey icons, the list's icon and
  // its two rows' icons.
  bool picturesArrived() const {
    // These casts assume the order of the loaded test's sections (user block, phone block,
    // no-scroll row, list); in any other order they return null.
    const auto user = std::dynamic_pointer_cast<PCUserInfoCell>(cells[0]);
    const auto phone = std::dynamic_pointer_cast<PCPhoneBlockCell>(cells[1]);
    const auto row = std::dynamic_pointer_cast<PCNoScrollSectionCell>(cells[2]);
    const auto list = std::dynamic_pointer_cast<PCListSectionCell>(cells[3]);
    std::vector<std::shared_ptr<platform::UIImageView>> views{user->badgeImageView(), phone->iconImageView(),
                                                              list->headerView()->iconImageView()};
    // In the loaded test only the first two of each group have an icon link, so only those are
    // waited for.
    for (int index = 0; index < 2; ++index) {
      views.push_back(std::dynamic_pointer_cast<PCHotkeyButton>(user->hotkeyWidgets()[index])->iconImageView());
      views.push_back(std::dynamic_pointer_cast<PCHotkeyButton>(row->widgets()[index])->iconImageView());
      views.push_back(std::dynamic_pointer_cast<PCItemDataButton>(list->widgets()[index])->iconImageView());
    }
    for (const auto& view : views) {
      // Any view still without an image means the pictures have not all arrived.
      if (!view->image()) return false;
    }
    return true;
  }

  // Picks the reference snapshot's file suffix for the current style.
  std::string styleName() const { return GetParam() == UIUserInterfaceStyle::dark ? "dark" : "light"; }

  // Filled by screenOf and read by layOut and picturesArrived.
  std::vector<std::shared_ptr<platform::UITableViewCell>> cells;
};

TEST_P(CabinetCellsSnapshotTest, LoadedCells) {
  // Fixes the screen profile and style for the whole test.
  const testing::ScopedScreen screenProfile(platform::UIDeviceProfile::phone375x667(), GetParam());
  const Json hotkeys =
      Json::array({widget("Hotkey", {{"title", "Документы"}, {"icon", iconLink()}, {"click", click("documents")}}),
                   widget("Hotkey", {{"title", "Безопасность"}, {"icon", iconLink()}, {"click", click("security")}}),
                   widget("Hotkey", {{"title", "Бонусы"}, {"click", click("bonus")}})});
  const auto screen = screenOf({
      widget("UserInfo", {{"title", "Анна Смирнова"},
                          {"initials", "АС"},
                          {"badge", iconLink()},
                          {"value", "+7 912 345-67-89"},
                          {"click", click("profile")},
                          {"widgets", hotkeys}}),
      widget("PhoneBlock",
             {{"value", "+7 912 345-67-89"}, {"icon", iconLink()}, {"click", {{"deeplinkUrl", "tel:+79123456789"}}}}),
      widget("NoScrollSection", {{"widgets", Json::array({widget("Hotkey", {{"title", "Карты"}, {"icon", iconLink()}}),
                                                          widget("Hotkey", {{"title", "Вклады"}, {"icon", iconLink()}}),
                                                          widget("Hotkey", {{"title", "Кредиты"}}),
                                                          widget("Hotkey", {{"title", "Ещё"}})})}}),
      widget("ListSection",
             {{"title", "Настройки"},
              {"icon", iconLink()},
              {"widgets",
               Json::array({widget("ItemDataButton",
                                   {{"title", "Личные данные"}, {"icon", iconLink()}, {"click", click("personal")}}),
                            widget("ItemDataButton", {{"title", "Уведомления"}, {"icon", iconLink()}})})}}),
  });
  // Every picture arrives and every placeholder fades out.
  clock.pumpUntil([&] { return picturesArrived(); });
  // The extra second lets the placeholders finish fading before the picture is taken.
  clock.advance(1.0);
  layOut(*screen);
  // Renders at 3x scale and compares the result with the reference file for this style.
  EXPECT_TRUE(testing::matchesSnapshot(platform::ViewRenderer::render(*screen, 3),
                                       "tests/cabinet/cells/snapshots/loaded-" + styleName() + "@3x.png", 8));
}

TEST_P(CabinetCellsSnapshotTest, CellsWhileTheyLoad) {
  const testing::ScopedScreen screenProfile(platform::UIDeviceProfile::phone375x667(), GetParam());
  // A 200 answer with an empty object, held back for 60 seconds before its headers, so the request
  // stays open for the whole test.
  testing::FixtureAnswer stalled = testing::FixtureAnswer::json(200, "{}");
  stalled.delayBeforeHeaders = std::chrono::milliseconds(60'000);
  server().answer("/profile", stalled);
  // Each section only loads; the row holds two loading info cards, and the list has a title but
  // its rows wait on a load link.
  const auto screen = screenOf({
      loading("UserInfo"),
      loading("PhoneBlock"),
      widget("NoScrollSection", {{"widgets", Json::array({loading("InfoCard"), loading("InfoCard")})}}),
      {{"type", "ListSection"}, {"load", payloadLink("stalled")}, {"data", {{"title", "Настройки"}}}},
  });
  // The first layout gives the cells sizes before the clock moves; the second, after the advance,
  // updates them before the render.
  layOut(*screen);
  // The shimmer caught half-way across.
  clock.advance(0.25 + 1.0);
  layOut(*screen);
  EXPECT_TRUE(testing::matchesSnapshot(platform::ViewRenderer::render(*screen, 3),
                                       "tests/cabinet/cells/snapshots/loading-" + styleName() + "@3x.png", 8));
}

// Names the instances "Light" and "Dark" after their style.
INSTANTIATE_TEST_SUITE_P(Styles, CabinetCellsSnapshotTest,
                         ::testing::Values(UIUserInterfaceStyle::light, UIUserInterfaceStyle::dark),
                         [](const auto& style) {
                           return style.param == UIUserInterfaceStyle::dark ? "Dark" : "Light";
                         });

}  // namespace
}  // namespace morvik
