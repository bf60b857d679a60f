/*
 * Checks the authorization choice sheet built by AuthChooseAssembler. The tests cover which
 * delegate call each button makes and when it is reported, how the description names the partner,
 * the sheet's colours in each style, the header's fixed frames, and the fitting height against the
 * key window's bottom inset. The recording delegate notes each call and can run a probe at that
 * moment, so a test can read the analytics count from inside the call. Each test assembles a fresh
 * controller and reaches the view through rootView. Snapshots render the sheet pinned to the
 * bottom of a connected window in light and dark.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "composition/AnalyticsParamsMakerAssembler.h"
#include "core/appearance/Palette.h"
#include "core/settings/StaticStorage.h"
#include "core/settings/StaticStorageService.h"
#include "login-ui/screens/choice/AuthChooseAssembler.h"
#include "login-ui/screens/choice/AuthChooseView.h"
#include "platform/uikit/UILayoutGuide.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "platform/uikit/render/ViewRenderer.h"
#include "tests/support/ApplicationDriver.h"
#include "tests/support/ReportedAnalytics.h"
#include "tests/support/ScopedScreen.h"
#include "tests/support/SnapshotTesting.h"
#include "tests/support/StandNetworkTest.h"

namespace morvik {
namespace {

using platform::CGFloat;
using platform::CGRect;
using platform::UIColor;
using platform::UIControlEvents;
using platform::UITraitCollection;
using platform::UIUserInterfaceStyle;

// The identity core's side: each answer noted, with a probe run at that moment.
class RecordingChoiceDelegate final : public AuthChooseViewControllerDelegate {
public:
  void authChooseDidClose() override { note("close"); }
  void authChooseDidSelectApp() override { note("app"); }
  void authChooseDidSelectPhone() override { note("phone"); }

  std::vector<std::string> calls;
  std::function<void()> probe;

private:
  // Records the call first and then runs the probe, so the probe sees state exactly as it was when
  // the core was told.
  void note(const std::string& call) {
    calls.push_back(call);
    if (probe) {
      probe();
    }
  }
};

class AuthChooseTest : public testing::StandNetworkTest {
protected:
  // Builds a new controller and view on each call; the delegate is the fixture's, so a test can
  // reset it.
  std::shared_ptr<AuthChooseViewController> assemble() {
    return AuthChooseAssembler::assemble(delegate, StaticStorageService().analyticsService(),
                                         AnalyticsParamsMakerAssembler::assemble());
  }
  static std::shared_ptr<AuthChooseView> viewOf(const std::shared_ptr<AuthChooseViewController>& controller) {
    // Null if the root view is not an AuthChooseView.
    return std::dynamic_pointer_cast<AuthChooseView>(controller->rootView());
  }

  testing::ReportedAnalytics analytics{server()};
  std::shared_ptr<RecordingChoiceDelegate> delegate = std::make_shared<RecordingChoiceDelegate>();
};

// For each button, the delegate hears its call and no report exists yet at that moment.
// Afterwards, app and phone have each added exactly one report carrying their authType and authApp
// "none", while close has added none.
TEST_F(AuthChooseTest, EachAnswerGoesToTheCoreFirstAndOnlyTheTwoThatLeaveAreReported) {
  const struct {
    const char* call;
    std::function<platform::UIButton&(AuthChooseView&)> button;
    std::optional<AnalyticsEvent> event;
    const char* authType;
  } cases[] = {
      {"app", [](AuthChooseView& view) -> platform::UIButton& { return *view.continueButton(); },
       AnalyticsEvent::authPopupClickVorn, "morvikID"},
      {"phone", [](AuthChooseView& view) -> platform::UIButton& { return *view.enterByPhoneButton(); },
       AnalyticsEvent::authPopupClickWeb, "app2web"},
      {"close", [](AuthChooseView& view) -> platform::UIButton& { return *view.closeButton(); }, std::nullopt, ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.call);
    const auto controller = assemble();
    const std::size_t reportedBefore = analytics.reports().size();
    std::size_t reportedAtTheCall = 0;
    delegate->calls.clear();
    // Captures the report count during the delegate call; equality with reportedBefore shows that
    // reporting comes after the call.
    delegate->probe = [&] { reportedAtTheCall = analytics.reports().size(); };

    row.button(*viewOf(controller)).sendActions(UIControlEvents::touchUpInside());

    EXPECT_EQ(delegate->calls, (std::vector<std::string>{row.call}));
    EXPECT_EQ(reportedAtTheCall, reportedBefore) << "nothing reported before the core heard";
    const auto reports = analytics.reports();
    // One more report for app and phone, none for close.
    ASSERT_EQ(reports.size(), reportedBefore + (row.event ? 1 : 0));
    if (row.event) {
      EXPECT_EQ(reports.back().event, *row.event);
      EXPECT_EQ(reports.back().parameters.at("authType"), row.authType);
      EXPECT_EQ(reports.back().parameters.at("authApp"), "none");
    }
  }
}

// The fixture drops the only shared_ptr to the delegate it holds; after that, taps on all three
// buttons must produce no analytics events at all.
TEST_F(AuthChooseTest, WithTheCoreGoneATapForwardsAndReportsNothing) {
  const auto controller = assemble();
  delegate.reset();
  const auto view = viewOf(controller);

  for (const auto& button : {view->continueButton(), view->enterByPhoneButton(), view->closeButton()}) {
    button->sendActions(UIControlEvents::touchUpInside());
  }

  EXPECT_TRUE(analytics.events().empty());
}

// With no app name set, the description falls back to a fixed service phrase. After the default
// preferences get an app name, a newly assembled view uses that name instead.
TEST_F(AuthChooseTest, TheDescriptionNamesThePartnerOrThePartnersServiceWhenItGaveNoName) {
  const std::string rest = " will not get access to your application, there will be no autoscaling either";
  EXPECT_EQ(viewOf(assemble())->descritionLabel()->text(),
            "This is a secure way to log in with a Morvik ID:\nPartner's Service" + rest);

  StaticStorage::defaultUIPreferences()->setAppName("Bakery");
  EXPECT_EQ(viewOf(assemble())->descritionLabel()->text(),
            "This is a secure way to log in with a Morvik ID:\nBakery" + rest);
}

// The bottom container resolves to red 0x27/255 in dark and to 1 in light, and the close button to
// the dark value at half alpha. The phone button and the logo shadow resolve to the same
// components in both styles.
TEST_F(AuthChooseTest, InTheDarkStyleOnlyTheSheetColoursChange) {
  const auto view = viewOf(assemble());
  // Resolves a dynamic colour against traits of the given style and returns its RGBA components.
  const auto inStyle = [](const std::shared_ptr<UIColor>& color, UIUserInterfaceStyle style) {
    UITraitCollection traits;
    traits.userInterfaceStyle = style;
    return color->resolvedColor(traits)->rgba();
  };
  const auto sameInBothStyles = [&](const std::shared_ptr<UIColor>& color, UIColor::RGBA expected) {
    for (const auto style : {UIUserInterfaceStyle::light, UIUserInterfaceStyle::dark}) {
      const auto rgba = inStyle(color, style);
      EXPECT_NEAR(rgba.red, expected.red, 1e-6);
      EXPECT_NEAR(rgba.green, expected.green, 1e-6);
      EXPECT_NEAR(rgba.blue, expected.blue, 1e-6);
    }
  };
  const auto dark = inStyle(view->bottomContainerView()->backgroundColor(), UIUserInterfaceStyle::dark);
  const auto close = inStyle(view->closeButton()->backgroundColor(), UIUserInterfaceStyle::dark);
  const auto light = inStyle(view->bottomContainerView()->backgroundColor(), UIUserInterfaceStyle::light);

  EXPECT_NEAR(dark.red, 0x27 / 255.0, 1e-6);
  EXPECT_NEAR(light.red, 1, 1e-6);
  EXPECT_NEAR(close.red, 0x27 / 255.0, 1e-6);
  EXPECT_NEAR(close.alpha, 0.5, 1e-6);
  sameInBothStyles(view->enterByPhoneButton()->backgroundColor(), {224 / 255.0, 251 / 255.0, 225 / 255.0, 1});
  sameInBothStyles(Palette::logoShadow(), {0x6A / 255.0, 0xC1 / 255.0, 0x9C / 255.0, 1});
  // The logo layer's shadow carries the same green component, 0xC1/255, as the palette's logo
  // shadow.
  const auto [red, green, blue, alpha] = view->logoImageView()->layer()->shadowColor()->sRGBComponents();
  EXPECT_NEAR(green, 0xC1 / 255.0, 1e-6);
}

// At 390x600 the header is 197 tall and the logo is a 78-point square at (24, 58). The 32-point
// close button ends 20 from the right edge (338 + 32 = 370). The stack is inset 24 on each side
// (390 - 48 = 342), and the buttons are 40 tall with 8 between them.
TEST_F(AuthChooseTest, TheHeaderIsLaidOutByItsFixedNumbers) {
  const auto view = viewOf(assemble());
  view->setFrame({0, 0, 390, 600});
  view->layoutIfNeeded();

  EXPECT_EQ(view->topContainerView()->frame(), (CGRect{0, 0, 390, 197}));
  EXPECT_EQ(view->logoImageView()->frame(), (CGRect{24, 58, 78, 78}));
  EXPECT_EQ(view->halfManImageView()->frame(), (CGRect{147, 10, 243, 187}));
  EXPECT_EQ(view->closeButton()->frame(), (CGRect{338, 22, 32, 32}));
  EXPECT_EQ(view->mainStackView()->frame().origin, (platform::CGPoint{24, 24}));
  EXPECT_EQ(view->mainStackView()->frame().width(), 342);
  EXPECT_EQ(view->continueButton()->frame().height(), 40);
  EXPECT_EQ(view->enterByPhoneButton()->frame().minY() - view->continueButton()->frame().maxY(), 8);
}

// Fitting height at width 390 is measured first with no window, then again once a scene's key
// window has a 34-point bottom inset. The second height is exactly 34 less, so the sheet may reach
// under the inset by that amount and no more.
TEST_F(AuthChooseTest, TheSheetMayReachBelowItsBottomByTheKeyWindowsBottomInsetOnly) {
  const testing::ScopedScreen screen(platform::UIDeviceProfile::phone390x844());
  const auto fittingHeight = [](AuthChooseView& view) {
    return view
        .systemLayoutSizeFitting({390, 0}, platform::UILayoutPriority::required(),
                                 platform::UILayoutPriority::fittingSizeLevel())
        .height;
  };
  const auto withoutWindow = viewOf(assemble());
  const CGFloat contentHeight = fittingHeight(*withoutWindow);

  testing::ApplicationDriver application;
  const auto keyWindow = application.connectScene();
  ASSERT_EQ(keyWindow->safeAreaInsets().bottom, 34);
  const auto withWindow = viewOf(assemble());

  // Guards against a collapsed layout: the content must be taller than the 197-point header alone.
  EXPECT_GT(contentHeight, 197);
  EXPECT_EQ(fittingHeight(*withWindow), contentHeight - 34);
}

}  // namespace
}  // namespace morvik

namespace morvik {
namespace {

// The same fixture, parameterised by interface style.
class AuthChooseSnapshotTest : public AuthChooseTest, public ::testing::WithParamInterface<UIUserInterfaceStyle> {};

// What a person checks: the sheet at the bottom of a partner's screen, the
// picture header (background, logo with its green shadow, the half-figure,
// the close button), the two-line question, the description naming the
// partner and the two buttons, in the bottom container's colour down to the
// screen's edge.
TEST_P(AuthChooseSnapshotTest, TheChoiceSheetOverAPartnerScreen) {
  const testing::ScopedScreen screen(platform::UIDeviceProfile::phone390x844(), GetParam());
  testing::ApplicationDriver application;
  const auto window = application.connectScene();
  window->setOverrideUserInterfaceStyle(GetParam());
  window->setBackgroundColor(UIColor::systemBackground());
  // Gives the partner a name, so the description shows it rather than the fallback.
  StaticStorage::defaultUIPreferences()->setAppName("Bakery");
  const auto view = viewOf(assemble());
  // As tall as its content, as the panel showing it makes it.
  const CGFloat height = view->systemLayoutSizeFitting({390, 0}, platform::UILayoutPriority::required(),
                                                       platform::UILayoutPriority::fittingSizeLevel())
                             .height;
  window->addSubview(view);
  // Autoresizing translation is turned off before the constraints are activated; otherwise the
  // constraints it generates would compete with the four below.
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  platform::NSLayoutConstraint::activateConstraints({
      view->leadingAnchor()->constraintEqualToAnchor(window->leadingAnchor()),
      view->trailingAnchor()->constraintEqualToAnchor(window->trailingAnchor()),
      view->bottomAnchor()->constraintEqualToAnchor(window->safeAreaLayoutGuide()->bottomAnchor()),
      view->heightAnchor()->constraintEqualToConstant(height),
  });
  // Layout is forced before rendering so the frames from the constraints are in place.
  window->layoutIfNeeded();

  const std::string name = GetParam() == UIUserInterfaceStyle::dark ? "dark" : "light";
  EXPECT_TRUE(testing::matchesSnapshot(platform::ViewRenderer::render(*window, 3),
                                       "tests/login-ui/screens/choice/snapshots/choice-sheet-" + name + "@3x.png", 8));
}

// Instances are named Light and Dark, so a failure reads by style.
INSTANTIATE_TEST_SUITE_P(Styles, AuthChooseSnapshotTest,
                         ::testing::Values(UIUserInterfaceStyle::light, UIUserInterfaceStyle::dark),
                         [](const auto& style) {
                           return style.param == UIUserInterfaceStyle::dark ? "Dark" : "Light";
                         });

}  // namespace
}  // namespace morvik
