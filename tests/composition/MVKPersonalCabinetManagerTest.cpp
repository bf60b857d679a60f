// The cabinet a partner embeds, loaded from the stand's cabinet server on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cabinet/bounds/ShownBounds.h"
#include "cabinet/cells/PCListSectionCell.h"
#include "cabinet/cells/PCNoScrollSectionCell.h"
#include "cabinet/cells/PCPhoneBlockCell.h"
#include "cabinet/cells/PCUserInfoCell.h"
#include "cabinet/manager/PersonalCabinetHost.h"
#include "core/settings/StaticStorage.h"
#include "kit/state/CatErrorView.h"
#include "panel/views/SurfaceView.h"
#include "platform/foundation/json/Json.h"
#include "platform/uikit/render/RenderedImage.h"
#include "tests/composition/CabinetManagerTest.h"
#include "tests/support/TouchDriver.h"

namespace morvik {
namespace {

using platform::CGFloat;

class MVKPersonalCabinetManagerTest : public testing::CabinetManagerTest {
protected:
  // Returns the report's event_type parameter, or an empty string when the report has none.
  static std::string eventType(const testing::ReportedAnalytics::Report& report) {
    const auto found = report.parameters.find("event_type");
    return found == report.parameters.end() ? "" : found->second;
  }

  // The cabinet's own screen events, as "<event code>:<event_type>".
  std::vector<std::string> screenEvents() {
    std::vector<std::string> events;
    for (const auto& report : analytics.reports()) {
      if (report.event == AnalyticsEvent::errorScreen || report.event == AnalyticsEvent::personalCabinetProfileScreen) {
        events.push_back(std::to_string(static_cast<int>(report.event)) + ":" + eventType(report));
      }
    }
    return events;
  }

  // The views of the panels shown on the key window.
  std::vector<std::shared_ptr<platform::UIView>> sheetPanelViews() const {
    // A key-window subview counts as a shown panel when one of its direct children is a
    // SurfaceView; deeper descendants are not searched.
    std::vector<std::shared_ptr<platform::UIView>> shown;
    for (const auto& view : window->subviews()) {
      if (std::ranges::any_of(view->subviews(),
                              [](const auto& sub) { return std::dynamic_pointer_cast<SurfaceView>(sub) != nullptr; })) {
        shown.push_back(view);
      }
    }
    return shown;
  }
};

TEST_F(MVKPersonalCabinetManagerTest, WhileLoadingShowsTheLoaderRowAt180PointsAndTellsThePartnerTwice) {
  testing::FixtureAnswer stalled = testing::FixtureAnswer::json(200, "{}");
  // The answer holds back its headers for 60,000 ms, far beyond what the test pumps, so the
  // cabinet stays in its loading state.
  stalled.delayBeforeHeaders = std::chrono::milliseconds(60'000);
  server().answer("/external_partners/kyv/stalled.json", stalled);

  const auto manager = makeManager("stalled");
  // Pumping until the server has a request shows that loading has begun.
  clock.pumpUntil([&] { return !server().requests().empty(); });

  // While loading, the table shows a loader row with a 180-point constraint, and the partner has
  // already been told a height twice. Laying out then gives the same 180 frame.
  EXPECT_TRUE(showsLoader(*manager));
  EXPECT_EQ(table(*manager).constraint()->constant(), 180);
  EXPECT_EQ(partner->toldHeights.size(), 2U);
  table(*manager).layoutIfNeeded();
  EXPECT_EQ(table(*manager).frame().height(), 180);
}

TEST_F(MVKPersonalCabinetManagerTest, ALoadedCabinetShowsACellPerBuildableSectionAndReportsTheProfileScreen) {
  serveDocument("good");
  const auto manager = makeManager("good");
  waitForLoad(*manager);

  // The top-level info card and hotkey have no cell of their own.
  ASSERT_EQ(manager->views().size(), 4U);
  EXPECT_TRUE(std::dynamic_pointer_cast<PCUserInfoCell>(manager->views()[0]));
  EXPECT_TRUE(std::dynamic_pointer_cast<PCNoScrollSectionCell>(manager->views()[1]));
  EXPECT_TRUE(std::dynamic_pointer_cast<PCPhoneBlockCell>(manager->views()[2]));
  EXPECT_TRUE(std::dynamic_pointer_cast<PCListSectionCell>(manager->views()[3]));
  const auto request = server().requests().front();
  // The cabinet document is fetched with GET and a JSON content type.
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.header("Content-Type"), "application/json");
  // The document's look is merged into the shared preferences.
  EXPECT_EQ(StaticStorage::defaultUIPreferences()->appName(), "Stand partner");
  // The table is as high as its rows, and the partner heard that height last.
  PersonalCabinetTableView& shown = table(*manager);
  // A loaded table is taller than the 180-point loader. Its height constraint follows the content
  // height, and that content height is the last height the partner heard.
  EXPECT_GT(shown.contentSize().height, 180);
  EXPECT_EQ(shown.constraint()->constant(), shown.contentSize().height);
  EXPECT_EQ(partner->toldHeights.back(), shown.contentSize().height);
  EXPECT_EQ(screenEvents(), (std::vector<std::string>{"20:show"}));
}

// One parameterised error case. rows is 1 when the error row shows and 0 when the cabinet
// collapses; the height is 290 with the row and 0 collapsed; the event is "17:show" or "17:hide"
// to match.
struct ErrorStateCase {
  const char* name;
  const char* client;  // a document the server serves, or one it answers 404 for
  bool isShowErrorOnMain;
  size_t rows;
  CGFloat height;
  const char* event;
};

class CabinetErrorStateTest : public MVKPersonalCabinetManagerTest,
                              public ::testing::WithParamInterface<ErrorStateCase> {};

TEST_P(CabinetErrorStateTest, ShowsTheErrorRowOrCollapsesButNeverTheProfileScreen) {
  const ErrorStateCase& given = GetParam();
  // Both documents are served in every case. unknown-client is never served, so the server answers
  // it with 404. The flag is set in the shared preferences before the manager loads.
  serveDocument("sections-empty");
  serveDocument("not-an-object");
  StaticStorage::defaultUIPreferences()->setIsShowErrorOnMain(given.isShowErrorOnMain);

  const auto manager = makeManager(given.client);
  waitForLoad(*manager);

  EXPECT_EQ(manager->views().size(), given.rows);
  // The error row is shown exactly when one row is left.
  EXPECT_EQ(showsErrorRow(*manager), given.rows == 1);
  EXPECT_EQ(table(*manager).constraint()->constant(), given.height);
  EXPECT_EQ(partner->toldHeights.back(), given.height);
  EXPECT_EQ(screenEvents(), (std::vector<std::string>{given.event}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CabinetErrorStateTest,
    ::testing::Values(ErrorStateCase{"NoSectionsWithTheErrorRow", "sections-empty", true, 1, 290, "17:show"},
                      ErrorStateCase{"NoSectionsCollapsed", "sections-empty", false, 0, 0, "17:hide"},
                      ErrorStateCase{"UndecodableWithTheErrorRow", "not-an-object", true, 1, 290, "17:show"},
                      ErrorStateCase{"UndecodableCollapsed", "not-an-object", false, 0, 0, "17:hide"},
                      ErrorStateCase{"NotFoundWithTheErrorRow", "unknown-client", true, 1, 290, "17:show"},
                      ErrorStateCase{"NotFoundCollapsed", "unknown-client", false, 0, 0, "17:hide"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(MVKPersonalCabinetManagerTest, TheErrorStateReadsTheFlagAsTheDocumentsLookLeftIt) {
  // The document's look comes first: its flag shows the error row when no section gives a cell.
  serveDocument("nothing-to-show-error-on-main");
  const auto manager = makeManager("nothing-to-show-error-on-main");
  waitForLoad(*manager);
  EXPECT_TRUE(showsErrorRow(*manager));

  // A look without the flag turns it off, so the last removal collapses the cabinet.
  serveDocument("hotkeys-without-error-flag");
  // Changing the client id in settings makes reload() fetch the other document, whose look leaves
  // isShowErrorOnMain off.
  settings.setClientId("hotkeys-without-error-flag");
  manager->reload();
  waitForLoad(*manager);
  ASSERT_EQ(manager->views().size(), 1U);
  EXPECT_FALSE(StaticStorage::defaultUIPreferences()->isShowErrorOnMain());
  // Deleting the only cell with the flag off leaves no rows and a height constraint of 0.
  manager->deleteWidget(manager->views().front());
  EXPECT_TRUE(manager->views().empty());
  EXPECT_EQ(table(*manager).constraint()->constant(), 0);
}

TEST_F(MVKPersonalCabinetManagerTest, TheErrorRowsButtonReportsTheClickAndLoadsAgain) {
  // The flag is on and "good" is not served yet, so the first load fails into the error row.
  StaticStorage::defaultUIPreferences()->setIsShowErrorOnMain(true);
  const auto manager = makeManager("good");
  waitForLoad(*manager);
  ASSERT_TRUE(showsErrorRow(*manager));

  // "good" is served before the click so that the reload succeeds. The click reports "17:click"
  // and immediately shows the loader at 180.
  serveDocument("good");
  const auto errorView =
      std::dynamic_pointer_cast<CatErrorView>(manager->views().front()->contentView()->subviews().front());
  errorView->reloadClicked(*errorView->reloadButton());
  EXPECT_TRUE(showsLoader(*manager));
  EXPECT_EQ(table(*manager).constraint()->constant(), 180);
  waitForLoad(*manager);

  EXPECT_EQ(manager->views().size(), 4U);
  EXPECT_EQ(screenEvents(), (std::vector<std::string>{"17:show", "17:click", "20:show"}));
}

TEST_F(MVKPersonalCabinetManagerTest, RemovingRowsShrinksTheTableAndTheLastRemovalShowsTheErrorState) {
  // With the flag off, emptying the table collapses it to 0 and reports "17:hide" rather than
  // showing an error row.
  StaticStorage::defaultUIPreferences()->setIsShowErrorOnMain(false);
  serveDocument("good");
  const auto manager = makeManager("good");
  waitForLoad(*manager);
  const CGFloat fullHeight = table(*manager).constraint()->constant();

  const auto phone = manager->views()[2];
  manager->deleteWidget(phone);
  EXPECT_EQ(manager->views().size(), 3U);
  // The constraint shrinks by the removed cell's frame height, within 0.01.
  EXPECT_NEAR(table(*manager).constraint()->constant(), fullHeight - phone->frame().height(), 0.01);
  EXPECT_EQ(partner->toldHeights.back(), table(*manager).constraint()->constant());

  // The host behind the manager is also the cells' cleanup target.
  while (!manager->views().empty()) manager->host()->removeWidget(manager->views().back());
  EXPECT_EQ(table(*manager).constraint()->constant(), 0);
  EXPECT_EQ(screenEvents(), (std::vector<std::string>{"20:show", "17:hide"}));
}

TEST_F(MVKPersonalCabinetManagerTest, ACellThatFindsNothingToShowRemovesItselfIntoTheErrorState) {
  StaticStorage::defaultUIPreferences()->setIsShowErrorOnMain(true);
  serveDocument("phone-block-loads-empty");
  // The phone block's own profile request gets an empty-title payload. The cell then removes
  // itself, and with the flag on the error row appears at 290 after the profile screen was shown.
  server().answer("/profile", testing::FixtureAnswer::json(200, cabinetFixture("payloads", "empty-title")));
  const auto manager = makeManager("phone-block-loads-empty");
  waitForLoad(*manager);
  ASSERT_TRUE(std::dynamic_pointer_cast<PCPhoneBlockCell>(manager->views().front()));

  // The removal happens after the cell's own load, so the clock is pumped until the error row
  // appears.
  clock.pumpUntil([&] { return showsErrorRow(*manager); });
  EXPECT_EQ(table(*manager).constraint()->constant(), 290);
  EXPECT_EQ(screenEvents(), (std::vector<std::string>{"20:show", "17:show"}));
}

TEST_F(MVKPersonalCabinetManagerTest, AWidgetsEventGoesOutWithTheCabinetsParameters) {
  serveDocument("sections-empty");
  const auto manager = makeManager("sections-empty");
  waitForLoad(*manager);

  // Parameters given as nullopt are left out of the report, so widget_number is absent. The host
  // adds a cabinet-level category parameter set to KYV.
  manager->host()->sendAnalyticsEvent(AnalyticsEvent::personalCabinetHotKeysWidget,
                                      makeCabinetEventParams(CabinetEventAction::click, std::nullopt, 3, std::nullopt,
                                                             "Cards", std::nullopt, std::nullopt));

  const auto reports = analytics.reports();
  ASSERT_FALSE(reports.empty());
  const auto& sent = reports.back();
  EXPECT_EQ(sent.event, AnalyticsEvent::personalCabinetHotKeysWidget);
  EXPECT_EQ(sent.parameters.at("event_type"), "click");
  EXPECT_EQ(sent.parameters.at("widget_count"), "3");
  EXPECT_EQ(sent.parameters.at("widget_title"), "Cards");
  EXPECT_EQ(sent.parameters.at("event_\xD1\x81"
                               "ategory"),
            "KYV");
  EXPECT_FALSE(sent.parameters.contains("widget_number"));
}

// Records every URL the cabinet reports as opened outside it.
class RecordingHandler final : public MVKAnalyticEventHandler {
public:
  void handleOpeningEventWithUrl(const std::string& url) override { urls.push_back(url); }
  std::vector<std::string> urls;
};

TEST_F(MVKPersonalCabinetManagerTest, TapsAreRoutedOutsideOrToASecondPageAndThePartnerHearsWhatOpenedOutside) {
  serveDocument("good");
  const auto handler = std::make_shared<RecordingHandler>();
  const auto manager = makeManager("good", handler);
  waitForLoad(*manager);
  // Advancing the clock and laying out the window gives the hotkey its frame, so the tap below
  // lands on it.
  clock.advance(1);
  window->layoutIfNeeded();

  const auto header = std::dynamic_pointer_cast<PCUserInfoCell>(manager->views()[0]);
  ASSERT_NE(header, nullptr);
  const auto& hotkey = *header->hotkeyWidgets()[0];
  // The tap point is the hotkey's centre, converted into window coordinates.
  testing::TouchDriver(window).tap(hotkey.convertTo(
      platform::CGPoint{hotkey.bounds().size.width / 2, hotkey.bounds().size.height / 2}, window.get()));
  clock.runReady();
  // The hotkey's link is opened outside through the application driver, and the handler hears that
  // same URL once.
  EXPECT_EQ(driver.openedURLs(), std::vector<std::string>{"https://cabinet.stand.test/pages/documents"});
  EXPECT_EQ(handler->urls, std::vector<std::string>{"https://cabinet.stand.test/pages/documents"});

  // The settings list's row names a second page: it opens in a panel over the key window.
  manager->host()->openClick(PCClickModel{.nativeUrl = "https://cabinet.stand.test/pages/personal.json",
                                          .sso = std::nullopt,
                                          .deeplinkUrl = std::nullopt,
                                          .browserUrl = std::nullopt});
  clock.advance(1);
  EXPECT_TRUE(std::ranges::any_of(window->subviews(), [](const auto& view) {
    return std::ranges::any_of(view->subviews(),
                               [](const auto& sub) { return std::dynamic_pointer_cast<SurfaceView>(sub) != nullptr; });
  }));
  // Opening the second page in a panel over the key window does not add to the handler's URLs.
  EXPECT_EQ(handler->urls.size(), 1U) << "a second page is not told";

  // A tap on the backdrop closes the page.
  testing::TouchDriver(window).tap({20, 80});
  clock.advance(1);
  // After the tap on the backdrop and a clock advance, no subview of the window holds a
  // SurfaceView.
  EXPECT_TRUE(sheetPanelViews().empty());
}

TEST_F(MVKPersonalCabinetManagerTest, ASecondPageOutlivesTheManagerUntilABackdropTapClosesIt) {
  serveDocument("good");
  auto manager = makeManager("good");
  waitForLoad(*manager);
  manager->host()->openClick(PCClickModel{.nativeUrl = "https://cabinet.stand.test/pages/personal.json",
                                          .sso = std::nullopt,
                                          .deeplinkUrl = std::nullopt,
                                          .browserUrl = std::nullopt});
  clock.advance(1);
  // The weak pointer is taken inside a scope, so the local vector of shared views is gone before
  // the expiry check.
  std::weak_ptr<platform::UIView> panel;
  {
    const auto shown = sheetPanelViews();
    ASSERT_EQ(shown.size(), 1U);
    panel = shown.front();
  }
  const std::weak_ptr<MVKPersonalCabinetManager> released = manager;
  // The manager expires at once although its second page is still open, so the panel does not keep
  // the manager alive.
  manager.reset();
  EXPECT_TRUE(released.expired());

  testing::TouchDriver(window).tap({20, 80});
  clock.advance(1);
  EXPECT_TRUE(sheetPanelViews().empty()) << "no backdrop is left over the application";
  // Once the page is closed, nothing else still holds the panel's view.
  EXPECT_TRUE(panel.expired()) << "nothing keeps the closed page";
}

TEST_F(MVKPersonalCabinetManagerTest, AnAnswerAfterThePartnerLetTheManagerGoChangesNothing) {
  serveDocument("good");
  auto manager = makeManager("good");
  const std::weak_ptr<MVKPersonalCabinetManager> gone = manager;
  // The manager is released before the answer arrives. Afterwards only the 2 heights told during
  // set-up remain, and no screen event is reported.
  manager.reset();
  EXPECT_TRUE(gone.expired());
  clock.pumpUntil([&] { return !server().requests().empty(); });
  clock.advance(1.0);

  EXPECT_EQ(partner->toldHeights.size(), 2U);
  EXPECT_TRUE(screenEvents().empty());
}

// Sizes a document sets are held to bounds where they become views: the
// partner is told the height that is drawn, and the header it reports
// showing is shown, inside the table.
TEST_F(MVKPersonalCabinetManagerTest, ServerSizesAreBoundedSoTheToldHeightIsTheDrawnOne) {
  struct Case {
    const char* client;
    std::string userInfo;
    CGFloat avatarSide;
  };
  // An iconSize of 1e300 is drawn at 200 and one of -500 at 16. A 100,000-character title keeps
  // its 64 side, while the name label is cut to at most maximumTextCharacters plus 3.
  const Case cases[] = {
      {"huge-icon", R"({"title": "Demo User", "iconSize": 1e300})", 200},
      {"negative-icon", R"({"title": "Demo User", "iconSize": -500})", 16},
      {"long-title", R"({"title": ")" + std::string(100'000, 'W') + R"(", "iconSize": 64})", 64},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.client);
    // Each case serves a single UserInfo section under its own client's path.
    server().answer(
        std::string("/external_partners/kyv/") + each.client + ".json",
        testing::FixtureAnswer::json(200, R"({"sections": [{"type": "UserInfo", "data": )" + each.userInfo + "}]}"));
    // Events are counted before each case so that only this case's new events are compared; the
    // told heights are cleared for each case.
    const std::size_t eventsBefore = screenEvents().size();
    partner->toldHeights.clear();
    const auto manager = makeManager(each.client);
    waitForLoad(*manager);

    ASSERT_EQ(manager->views().size(), 1U);
    const auto header = std::dynamic_pointer_cast<PCUserInfoCell>(manager->views()[0]);
    ASSERT_TRUE(header);
    PersonalCabinetTableView& shown = table(*manager);
    window->layoutIfNeeded();
    EXPECT_EQ(header->iconImageView()->frame().size, (platform::CGSize{each.avatarSide, each.avatarSide}));
    const platform::CGRect avatar = header->iconImageView()->convertTo(header->iconImageView()->bounds(), &shown);
    // The avatar's rect in table coordinates lies inside the table's bounds.
    EXPECT_GE(avatar.minY(), 0);
    EXPECT_LE(avatar.maxY(), shown.bounds().height());
    EXPECT_LE(header->nameLabel()->text()->size(), ShownBounds::maximumTextCharacters + 3);
    // The told height lies between 0 and 3000 and equals the table's drawn frame height.
    EXPECT_LT(partner->toldHeights.back(), 3000);
    EXPECT_GT(partner->toldHeights.back(), 0);
    EXPECT_EQ(partner->toldHeights.back(), shown.frame().height());
    const auto events = screenEvents();
    EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<std::ptrdiff_t>(eventsBefore), events.end()),
              (std::vector<std::string>{"20:show"}));
    // The table view is taken off the window before the next case, so layouts and taps don't reach
    // a previous case's table.
    manager->tableView()->view()->removeFromSuperview();
  }
}

// A phone block's icon box follows its picture: a picture 3,000 pixels high
// is fitted into a bounded box, and the row, and the height the partner is
// told, stay those of the drawn row.
TEST_F(MVKPersonalCabinetManagerTest, AHugePhoneIconKeepsTheRowAndTheToldHeightBounded) {
  // A 30 by 3000 picture in a single opaque colour is rendered to PNG in memory and served as
  // image/png.
  const platform::Data tall =
      platform::RenderedImage(30, 3000, 1, std::vector<std::uint32_t>(30 * 3000, 0xFF22A03AU)).pngData().value();
  server().answer("/tall-icon.png", testing::FixtureAnswer::text(200, std::string(tall.stringView()), "image/png"));
  const std::string icon = std::string("https://") + kCabinetHost + "/tall-icon.png";
  // The document is one PhoneBlock section whose icon points at the tall picture on the cabinet
  // host.
  const platform::Json phone{{"value", "+7 000"}, {"click", {{"deeplinkUrl", "tel:1"}}}, {"icon", icon}};
  const platform::Json document{{"sections", platform::Json::array({{{"type", "PhoneBlock"}, {"data", phone}}})}};
  server().answer("/external_partners/kyv/tall-icon.json", testing::FixtureAnswer::json(200, document.dump()));
  const auto manager = makeManager("tall-icon");
  waitForLoad(*manager);
  ASSERT_EQ(manager->views().size(), 1U);
  const auto row = std::dynamic_pointer_cast<PCPhoneBlockCell>(manager->views()[0]);
  ASSERT_TRUE(row);
  // Pumps until the picture is set in the icon view, then runs whatever the picture's arrival
  // queued.
  clock.pumpUntil([&] { return row->iconImageView()->image() != nullptr; });
  clock.runReady();
  // The partner has the table measure its rows again once the picture is in.
  PersonalCabinetTableView& shown = table(*manager);
  shown.recalculateConstraints();
  window->layoutIfNeeded();

  EXPECT_FALSE(row->iconImageView()->isHidden());
  // The icon's height is capped at ShownBounds::maximumPhoneIconHeight and the row stays 100 high.
  // The content height and the told height both equal that row's height.
  EXPECT_EQ(row->iconImageView()->frame().height(), ShownBounds::maximumPhoneIconHeight);
  EXPECT_EQ(row->frame().height(), 100);
  EXPECT_EQ(shown.contentSize().height, row->frame().height());
  EXPECT_EQ(partner->toldHeights.back(), shown.frame().height());
  EXPECT_EQ(partner->toldHeights.back(), shown.contentSize().height);
}

}  // namespace
}  // namespace morvik
