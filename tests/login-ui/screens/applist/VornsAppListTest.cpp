/*
 * Drives the application-list sheet on a simulated 390x844 window. The fixture presents a
 * VornsAppListViewController over a plain partner screen, wires the view, table delegate and data
 * source to it as an opener would, and advances the test clock so the presentation finishes. Tests
 * then tap rows or send button actions and read three records: the installed schemes that were
 * opened, the bool answers the recording delegate received, and the analytics reports filtered to
 * the list's own three events. The fixture holds one view and one controller, so each pass of a
 * loop dismisses and advances the clock before it presents again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "composition/AnalyticsParamsMakerAssembler.h"
#include "core/settings/StaticStorage.h"
#include "core/settings/StaticStorageService.h"
#include "identity/authorization/AuthService.h"
#include "identity/vorn/VORNAuthMapper.h"
#include "login-ui/screens/applist/VornsAppCell.h"
#include "login-ui/screens/applist/VornsAppListView.h"
#include "login-ui/screens/applist/VornsAppListViewController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/app/UIApplicationDelegate.h"
#include "platform/uikit/render/ViewRenderer.h"
#include "tests/support/RecordingWebScenePresenter.h"
#include "tests/support/ReportedAnalytics.h"
#include "tests/support/ScopedScreen.h"
#include "tests/support/SnapshotTesting.h"
#include "tests/support/StandNetworkTest.h"
#include "tests/support/TestAuthService.h"
#include "tests/support/TouchDriver.h"

namespace morvik {
namespace {

using platform::CGFloat;
using platform::IndexPath;
using Event = AnalyticsEvent;

// The identity core's side: each answer, in order.
class RecordingListDelegate final : public VornsAppListViewControllerDelegate {
public:
  // Answers are appended, not overwritten, so a test can tell a single answer from a repeated one;
  // tests clear the vector themselves between loop passes.
  void vornsAppListDidAuthorize(bool applicationOpened) override { answers.push_back(applicationOpened); }
  std::vector<bool> answers;
};

// Stable entries open through one URL each; this one carries a description and the next has none,
// so the two rows show both label layouts.
const VORNAppInfo kNewApp{"vorn_logo", "VORN", VORNAppInfo::Stable{"vornapp://open"}, "Zuderuzuro's New app"};
const VORNAppInfo kFormerApp{"morvik_logo", "ZuderuZuro Online", VORNAppInfo::Stable{"zzonline://open"}, std::nullopt};
// What the probe of the remote list's schemes looks like.
const VORNAppInfo kProbe{"", "", VORNAppInfo::Unstable{{"probeone://open", "probetwo://open"}}, std::nullopt};

// A partner's screen on a phone with a notch, presenting the list over
// itself the way the identity core's opener does.
class VornsAppListTest : public testing::StandNetworkTest {
protected:
  // Order matters: the remote config is set before anything reads it, and the window gets
  // notch-shaped insets (47 top, 34 bottom) and a root before it becomes key, so presentations lay
  // out against a real safe area.
  VornsAppListTest() {
    store->setRemoteConfig(StaticStorage::defaultRemoteConfig());
    window->setSafeAreaInsets({47, 0, 34, 0});
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    // The delegate registration and every installed application are undone in the destructor, so
    // this shared application state does not carry into the next test.
    platform::UIApplication::shared()->setDelegate(applicationDelegate);
    applicationDelegate->setWindow(window);
  }
  ~VornsAppListTest() override {
    platform::UIApplication::shared()->uninstallAllApplications();
    platform::UIApplication::shared()->setDelegate(nullptr);
  }

  // An application of the scheme that notes its opening and takes it only when `accepts`.
  void install(const std::string& scheme, bool accepts) {
    // The handler runs when the app asks to open a URL of this scheme; its return value is the
    // outcome the list sees, so passing false models an application that refuses.
    platform::UIApplication::shared()->installApplication(scheme, [this, scheme, accepts](const platform::URL&) {
      opened.push_back(scheme);
      return accepts;
    });
  }

  // Counts the stable entries and notes whether any unstable one exists, because the view is built
  // from these two figures before the controller exists; for example {kProbe, kNewApp, kFormerApp}
  // gives unstable true and stable 2.
  void present(std::vector<VORNAppInfo> apps) {
    int stable = 0;
    bool unstable = false;
    for (const auto& app : apps) {
      stable += std::holds_alternative<VORNAppInfo::Stable>(app.type) ? 1 : 0;
      unstable = unstable || std::holds_alternative<VORNAppInfo::Unstable>(app.type);
    }
    view = platform::make<VornsAppListView>(unstable, stable);
    list = platform::make<VornsAppListViewController>(std::move(apps), view, authService, mapper,
                                                      StaticStorageService().analyticsService(),
                                                      AnalyticsParamsMakerAssembler::assemble(), delegate);
    // The controller is the view's delegate and the table's delegate and data source; without
    // these three links, taps and rows would not reach it.
    view->setDelegate(list);
    view->tableView()->setDelegate(list);
    view->tableView()->setDataSource(list);
    // Presented animated; advancing the clock two seconds lets the animation and the appearance
    // report complete before any assertion.
    screen->present(list, true, nullptr);
    clock.advance(2);
  }

  // True only while this fixture's controller is the one the partner screen presents.
  bool isPresented() const { return screen->presentedViewController() == list; }
  std::shared_ptr<VornsAppCell> cell(int row) const {
    // Null when the table has no VornsAppCell at that row.
    return std::dynamic_pointer_cast<VornsAppCell>(view->tableView()->cellForRow(IndexPath{.row = row}));
  }
  // Taps the cell's centre, converted into window coordinates, so the touch goes through hit
  // testing like a finger instead of calling the delegate directly.
  void tapRow(int row) const {
    const platform::CGRect bounds = cell(row)->bounds();
    testing::TouchDriver(window).tap(
        cell(row)->convertTo(platform::CGPoint{bounds.midX(), bounds.midY()}, window.get()));
  }
  // What the list reported (the authorization reports steps of its own).
  std::vector<testing::ReportedAnalytics::Report> listReports() {
    // Keeps showChoice, cancelChoice and clickChoice in reporting order and drops every other
    // event, such as the authorization's own steps.
    std::vector<testing::ReportedAnalytics::Report> own;
    for (auto& report : analytics.reports()) {
      if (report.event == Event::showChoice || report.event == Event::cancelChoice ||
          report.event == Event::clickChoice) {
        own.push_back(std::move(report));
      }
    }
    return own;
  }
  // The same after the appearance's "MorvikID show choice".
  std::vector<testing::ReportedAnalytics::Report> reportsAfterAppearance() {
    // Checks that the first list report is the appearance's showChoice and strips it, so tests
    // count only what followed.
    auto reports = listReports();
    EXPECT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().event, Event::showChoice);
    reports.erase(reports.begin());
    return reports;
  }

  // Collects the reports that the analytics service sends to the stand's network server.
  testing::ReportedAnalytics analytics{server()};
  std::shared_ptr<StaticStorageService> store = std::make_shared<StaticStorageService>();
  std::shared_ptr<testing::RecordingWebScenePresenter> presenter =
      std::make_shared<testing::RecordingWebScenePresenter>();
  std::shared_ptr<platform::UIWindow> window = platform::make<platform::UIWindow>(platform::CGRect{0, 0, 390, 844});
  std::shared_ptr<platform::UIViewController> screen = platform::make<platform::UIViewController>();
  std::shared_ptr<platform::UIWindowOwningApplicationDelegate> applicationDelegate =
      platform::make<platform::UIWindowOwningApplicationDelegate>();
  // The auth service shares the storage, the recording web presenter and the partner screen; the
  // mapper wraps it and is handed to the list controller.
  std::shared_ptr<AuthService> authService = testing::makeTestAuthService(store, presenter, screen);
  std::shared_ptr<VORNAuthMapper> mapper = std::make_shared<VORNAuthMapper>(authService);
  std::shared_ptr<RecordingListDelegate> delegate = std::make_shared<RecordingListDelegate>();
  std::shared_ptr<VornsAppListView> view;
  std::shared_ptr<VornsAppListViewController> list;
  std::vector<std::string> opened;
};

// Runs once with stable entries only and once with the probe put first. Either way the table shows
// just the two stable entries, is 148 points tall with scrolling off, and the open-last button
// shows only when there is something to probe.
TEST_F(VornsAppListTest, OnlyApplicationsOpenedByOneSchemeAreRowsOfSeventyFourPointsAndTheButtonNeedsOneToProbe) {
  for (const bool withProbe : {false, true}) {
    SCOPED_TRACE(withProbe ? "with an application to probe" : "stable only");
    std::vector apps{kNewApp, kFormerApp};
    if (withProbe) {
      apps.insert(apps.begin(), kProbe);  // rows show the stable ones wherever it stands
    }
    present(apps);

    EXPECT_EQ(view->tableView()->visibleCells().size(), 2U);
    EXPECT_EQ(cell(0)->nameLabel()->text(), "VORN");
    EXPECT_FALSE(cell(0)->descriptionLabel()->isHidden());
    EXPECT_EQ(cell(1)->nameLabel()->text(), "ZuderuZuro Online");
    EXPECT_TRUE(cell(1)->descriptionLabel()->isHidden()) << "no description, the name only";
    // 74 points per row times two rows.
    EXPECT_EQ(view->tableView()->frame().height(), 2 * 74);
    EXPECT_FALSE(view->tableView()->isScrollEnabled());
    EXPECT_EQ(view->openLastAppButton()->isHidden(), !withProbe);

    // Dismissing without animation and then stepping the clock frees the partner screen for the
    // next pass.
    screen->dismiss(false, nullptr);
    clock.advance(1);
  }
  // One showChoice per pass and nothing more, since nothing was tapped.
  EXPECT_EQ(listReports().size(), 2U) << "one per appearance";
}

// Row 1 is kFormerApp, whose scheme zzonline is installed. Whether that application accepts or
// refuses, the sheet is gone after a single clock step and the delegate gets exactly that bool,
// once.
TEST_F(VornsAppListTest, ThePickedApplicationOpensAndEitherAnswerDismissesTheSheetAtOnceAndTellsTheCoreOnce) {
  for (const bool accepts : {true, false}) {
    SCOPED_TRACE(accepts ? "opened" : "not opened");
    // Installed anew on each pass with this pass's answer.
    install("zzonline", accepts);
    delegate->answers.clear();
    opened.clear();
    present({kNewApp, kFormerApp});

    tapRow(1);
    clock.advance(1);

    EXPECT_EQ(opened, (std::vector<std::string>{"zzonline"}));
    EXPECT_FALSE(isPresented());
    // A null superview means the controller's view has already left the hierarchy within that one
    // clock step.
    EXPECT_EQ(list->view()->superview(), nullptr) << "dismissed without animation";
    EXPECT_EQ(delegate->answers, (std::vector<bool>{accepts}));
  }
  const auto reports = listReports();
  // Each pass reports a showChoice and then a clickChoice, so index 1 is the first pass's click,
  // which names the application by its displayed name.
  ASSERT_EQ(reports.size(), 4U);
  EXPECT_EQ(reports[1].event, Event::clickChoice);
  EXPECT_EQ(reports[1].parameters.at("vornType"), "ZuderuZuro Online");
}

// kNewApp is stable, so the button looks only at the unstable entries, in order. kProbe lists
// probeone and probetwo, and only probetwo is installed, so probetwo opens once. The reported name
// is kProbe's empty one, not laterProbe's "later", so the first candidate entry is the one used.
TEST_F(VornsAppListTest, TheOpenLastButtonProbesTheFirstApplicationToProbeAndReportsItsName) {
  install("probetwo", true);
  const VORNAppInfo laterProbe{"", "later", VORNAppInfo::Unstable{{"probetwo://open"}}, std::nullopt};
  present({kNewApp, kProbe, laterProbe});

  view->openLastAppButton()->sendActions(platform::UIControlEvents::touchUpInside());
  clock.advance(1);

  EXPECT_EQ(opened, (std::vector<std::string>{"probetwo"})) << "the first candidate is not installed";
  EXPECT_EQ(delegate->answers, (std::vector<bool>{true}));
  const auto reports = reportsAfterAppearance();
  ASSERT_EQ(reports.size(), 1U);
  EXPECT_EQ(reports[0].event, Event::clickChoice);
  EXPECT_EQ(reports[0].parameters.at("vornType"), "") << "the probe has no name";
}

// The first row pick starts an authorization. The second row and the button arrive before the
// clock moves and must be dropped, so only vornapp opens, one answer arrives and one click is
// reported.
TEST_F(VornsAppListTest, PicksWhileAnAuthorizationIsOnItsWayAreIgnored) {
  install("vornapp", true);
  install("zzonline", true);
  present({kNewApp, kFormerApp, kProbe});

  // Three quick picks within one turn of the main loop.
  list->didSelectRowAt(*view->tableView(), IndexPath{.row = 0});
  list->didSelectRowAt(*view->tableView(), IndexPath{.row = 1});
  view->openLastAppButton()->sendActions(platform::UIControlEvents::touchUpInside());
  clock.advance(1);

  EXPECT_EQ(opened, (std::vector<std::string>{"vornapp"}));
  EXPECT_EQ(delegate->answers, (std::vector<bool>{true}));
  EXPECT_EQ(reportsAfterAppearance().size(), 1U);
}

// Closing is not an answer: the delegate hears nothing, and the only report after the appearance
// is cancelChoice without a vornType parameter.
TEST_F(VornsAppListTest, ClosingReportsTheCancelAndDismissesWithoutTellingTheCore) {
  present({kNewApp, kFormerApp});

  view->closeButton()->sendActions(platform::UIControlEvents::touchUpInside());
  clock.advance(2);

  EXPECT_FALSE(isPresented());
  EXPECT_TRUE(delegate->answers.empty());
  const auto reports = reportsAfterAppearance();
  ASSERT_EQ(reports.size(), 1U);
  EXPECT_EQ(reports[0].event, Event::cancelChoice);
  EXPECT_FALSE(reports[0].parameters.contains("vornType"));
}

// Case one has a 34-point bottom inset, and the sheet height minus that inset minus the stack's
// maxY must be 0. Case two has no bottom inset, and the same difference must be 34.
TEST_F(VornsAppListTest, TheButtonsEndAtTheSafeAreaWithANotchAndThirtyFourPointsAboveItWithout) {
  const struct {
    platform::UIEdgeInsets safeArea;
    CGFloat gap;
  } cases[] = {{{47, 0, 34, 0}, 0}, {{20, 0, 0, 0}, 34}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.gap);
    window->setSafeAreaInsets(row.safeArea);
    present({kNewApp, kProbe});

    const auto sheet = list->view();
    // Measured in the sheet's own coordinates, from the stack's bottom edge to the sheet's
    // safe-area bottom.
    EXPECT_EQ(sheet->bounds().height() - sheet->safeAreaInsets().bottom - view->stackView()->frame().maxY(), row.gap);

    screen->dismiss(false, nullptr);
    clock.advance(1);
  }
}

}  // namespace
}  // namespace morvik

namespace morvik {
namespace {

// Parameterised by interface style, so the same presentations are snapshotted in light and in
// dark.
class VornsAppListSnapshotTest : public VornsAppListTest,
                                 public ::testing::WithParamInterface<platform::UIUserInterfaceStyle> {};

// What a person checks: the sheet risen over the dimmed partner screen with
// its rounded top, the handle, the title and the close button on the list's
// gradient, a tile per application (icon, name, the description when there
// is one), and the green open-last button only in the second picture.
TEST_P(VornsAppListSnapshotTest, TheListPresentedOverAPartnerScreen) {
  // Fixes the device profile and style for rendering; the window override makes the presented
  // sheet resolve its dynamic colours in that style.
  const testing::ScopedScreen screenProfile(platform::UIDeviceProfile::phone390x844(), GetParam());
  window->setOverrideUserInterfaceStyle(GetParam());
  screen->view()->setBackgroundColor(platform::UIColor::systemBackground());
  const std::string style = GetParam() == platform::UIUserInterfaceStyle::dark ? "dark" : "light";
  const struct {
    const char* name;
    std::vector<VORNAppInfo> apps;
  } cases[] = {{"stable", {kNewApp, kFormerApp}}, {"with-probe", {kNewApp, kFormerApp, kProbe}}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    present(row.apps);

    // Renders the whole window at scale 3, dimmed partner screen included, and compares it with
    // the stored PNG named after the case and the style.
    EXPECT_TRUE(testing::matchesSnapshot(
        platform::ViewRenderer::render(*window, 3),
        "tests/login-ui/screens/applist/snapshots/app-list-" + std::string(row.name) + "-" + style + "@3x.png", 8));

    screen->dismiss(false, nullptr);
    clock.advance(1);
  }
}

// Instances are named Light and Dark, so a failure reads by style.
INSTANTIATE_TEST_SUITE_P(Styles, VornsAppListSnapshotTest,
                         ::testing::Values(platform::UIUserInterfaceStyle::light, platform::UIUserInterfaceStyle::dark),
                         [](const auto& style) {
                           return style.param == platform::UIUserInterfaceStyle::dark ? "Dark" : "Light";
                         });

}  // namespace
}  // namespace morvik
