// A widget's own payload load over the SDK's network layer against the
// profile server on loopback, serving the fixture payloads.
#include "cabinet/loads/WidgetDataLoad.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "cabinet/model/PersonalCabinetModel.h"
#include "core/network/NetworkService.h"
#include "core/settings/StaticStorageService.h"
#include "tests/cabinet/support/CabinetFixtures.h"
#include "tests/support/DiagnosticCapture.h"
#include "tests/support/StandNetworkTest.h"

namespace morvik {
namespace {

using testing::FixtureAnswer;

// Stands for a widget: keeps the results handed to it.
struct LoadingWidget {
  // Each call of the result handler appends one entry, so the vector's size counts the loads that
  // reached this widget, in the order they finished.
  std::vector<WidgetLoadResult<PCHotkeyModel>> results;
};

// Every test starts with the profile server answering "/profile" with the hotkey fixture and the
// partner profile URL pointing at it; a test may override either before it loads.
class WidgetDataLoadTest : public testing::StandNetworkTest {
protected:
  WidgetDataLoadTest() {
    server().answer("/profile", FixtureAnswer::json(200, testing::cabinetFixturePayload("hotkey")));
    // The service gets its own StaticStorageService, yet the bearer test shows that what this
    // instance stores (user id, profile URL) is what the service reads.
    settings.setPartnerProfileUrl(std::string("https://") + kCabinetHost + "/profile");
  }

  // The default link is the hotkey payload address, which the service posts to the profile URL
  // rather than fetching directly.
  void load(const std::shared_ptr<LoadingWidget>& widget,
            std::string link = "https://cabinet.stand.test/payloads/hotkey") {
    // The widget goes in as a shared pointer, but the handler receives a plain reference, so it
    // runs only while the widget still exists (see the dropped-widget test).
    loadWidgetData<PCHotkeyModel, LoadingWidget>(*service, std::move(link), widget,
                                                 [](LoadingWidget& target, WidgetLoadResult<PCHotkeyModel> result) {
                                                   target.results.push_back(std::move(result));
                                                 });
  }

  std::shared_ptr<NetworkService> service =
      std::make_shared<NetworkService>(NetworkService::makeDefaultUserDefaultsService(),
                                       std::make_shared<StaticStorageService>(), NetworkClient::make());
  StaticStorageService settings;
};

TEST_F(WidgetDataLoadTest, PostsTheLoadLinkWithTheBearerAndHandsOnThePayload) {
  const auto widget = std::make_shared<LoadingWidget>();
  load(widget);
  // Delivery is asynchronous on the test clock, so the clock is pumped until the handler runs;
  // asserting earlier would see no result.
  clock.pumpUntil([&] { return !widget->results.empty(); });

  ASSERT_EQ(server().requests().size(), 1u);
  const auto request = server().requests().front();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/profile");
  // With no stored user id, the header carries the literal "nil" rather than being left out.
  EXPECT_EQ(request.header("Authorization"), "Bearer nil") << "no user identifier is stored";
  // The load link travels in the POST body under "url", not in the request target.
  EXPECT_EQ(request.body, R"({"url":"https://cabinet.stand.test/payloads/hotkey"})");
  ASSERT_EQ(widget->results.size(), 1u);
  ASSERT_TRUE(widget->results[0]);
  EXPECT_EQ(widget->results[0].value().title, "Loaded");

  settings.setUserId("user-7");
  load(widget);
  // The vector still holds the first result, so the wait is for a size of 2, not for a non-empty
  // vector.
  clock.pumpUntil([&] { return widget->results.size() == 2; });
  EXPECT_EQ(server().requests().back().header("Authorization"), "Bearer user-7");
}

TEST_F(WidgetDataLoadTest, WithoutAUsableProfileLinkNothingIsSent) {
  settings.setUserId("user-7");
  // The four cases are: no URL, an empty URL, a URL without a scheme, and a non-https scheme. Each
  // must end as invalidRequest.
  for (const std::optional<std::string>& link : {std::optional<std::string>(), std::optional<std::string>(""),
                                                 std::optional<std::string>("cabinet.stand.test/profile"),
                                                 std::optional<std::string>("ftp://cabinet.stand.test/profile")}) {
    SCOPED_TRACE(link.value_or("(none)"));
    settings.setPartnerProfileUrl(link);
    const auto widget = std::make_shared<LoadingWidget>();
    load(widget);
    // Even a refused load reports through the handler, so the test waits for that report as it
    // would for a real answer.
    clock.pumpUntil([&] { return !widget->results.empty(); });
    EXPECT_EQ(widget->results[0].error(), NetworkRequestError::invalidRequest());
  }
  // This is checked after all four cases, so none of them sent a request with the bearer set
  // above.
  EXPECT_TRUE(server().requests().empty()) << "neither the identity server nor any other got the bearer value";
}

TEST_F(WidgetDataLoadTest, AResultForAWidgetThatIsGoneIsDropped) {
  testing::DiagnosticCapture diagnostics;
  auto widget = std::make_shared<LoadingWidget>();
  const std::weak_ptr<LoadingWidget> watched = widget;
  // The counter is shared with the handler, so it can be read after the widget is gone.
  auto handled = std::make_shared<int>(0);
  loadWidgetData<PCHotkeyModel, LoadingWidget>(
      *service, "https://cabinet.stand.test/payloads/hotkey", widget,
      [handled](LoadingWidget&, WidgetLoadResult<PCHotkeyModel>) { ++*handled; });
  // This drops the only owner before the answer can arrive.
  widget.reset();
  EXPECT_TRUE(watched.expired()) << "the load does not hold the widget";
  // The request and its answer are both logged with the address.
  clock.pumpUntil([&] {
    // The wait ends only after both the request and its answer are logged, so the answer has been
    // handled by then.
    int logs = 0;
    for (const auto& text : diagnostics.texts()) logs += text.find("/profile") != std::string::npos ? 1 : 0;
    return logs >= 2;
  });
  // Work that was already due when the answer logged still runs here, so a delivery queued just
  // after it is not missed.
  clock.runReady();
  EXPECT_EQ(*handled, 0);
}

TEST_F(WidgetDataLoadTest, AnAnswerThatIsNotTheModelFails) {
  // This replaces the fixture: a numeric title cannot decode as a PCHotkeyModel, so the load ends
  // as decodingFailed rather than as a result.
  server().answer("/profile", FixtureAnswer::json(200, R"({"title": 5})"));
  const auto widget = std::make_shared<LoadingWidget>();
  load(widget);
  clock.pumpUntil([&] { return !widget->results.empty(); });
  EXPECT_EQ(widget->results[0].error(), NetworkRequestError::decodingFailed());
}

}  // namespace
}  // namespace morvik
