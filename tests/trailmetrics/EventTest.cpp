/*
 * Checks how Event::Body turns an API key, an SDK context, profile attributes and events into
 * JSON. The tests cover the full wire form with every field set, the omission of absent fields,
 * UTF-8 text passed through unescaped, and events whose numbers the wire cannot carry. Such events
 * report themselves as not writable and make the whole body fail.
 */
#include "trailmetrics/Event.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/foundation/json/JSONSerialization.h"
#include "platform/foundation/json/Json.h"

namespace trailmetrics {
namespace {

using platform::Json;

Event loginShow() {
  // Seconds with a fraction: 1714564800.1234 is expected on the wire as 1714564800123
  // milliseconds, the remaining fraction dropped.
  return Event{.id = "6F1A0C1E-0000-4000-8000-000000000001",
               .name = "MorvikID Login Show",
               .properties = {{"clientId", "partner-1"}},
               .timestamp = platform::Date::fromTimeIntervalSince1970(1714564800.1234)};
}

// Serializes the body and parses it back, so the tests compare structures rather than key order or
// spacing; failures are recorded as non-fatal.
Json parsed(const Event::Body& body) {
  auto data = body.toData();
  EXPECT_TRUE(data.isSuccess());
  auto json = platform::JSONSerialization::jsonObject(data.value());
  EXPECT_TRUE(json.isSuccess());
  return json.value();
}

TEST(EventBodyTest, WritesTheKeyContextProfileAndEveryPartOfAnEvent) {
  Event event = loginShow();
  event.type = "click";
  event.location = platform::CLLocation({55.75, 37.62}, 65.0);
  const TrailProfile::Attributes profile{.applicationLanguage = "ru",
                                         .clientBlock = "retail",
                                         .hashedUserId = "u-hash",
                                         .hashedDeviceId = "d-hash",
                                         .userLoginId = "partner-1",
                                         .betaFeatures = true};

  // The arguments are API key, SDK context, profile attributes and the events, in that order.
  const Json body = parsed(Event::Body("key-1", "default", profile, {event}));

  const Json expected = {
      {"apiKey", "key-1"},
      {"sdkContext", "default"},
      {"profile",
       {{"applicationLanguage", "ru"},
        {"clientBlock", "retail"},
        {"hashedUserId", "u-hash"},
        {"hashedDeviceId", "d-hash"},
        {"userLoginId", "partner-1"},
        {"betaFeatures", true}}},
      {"events",
       Json::array({{{"id", "6F1A0C1E-0000-4000-8000-000000000001"},
                     {"name", "MorvikID Login Show"},
                     {"type", "click"},
                     {"timestamp", 1714564800123},
                     {"properties", {{"clientId", "partner-1"}}},
                     {"location", {{"latitude", 55.75}, {"longitude", 37.62}, {"horizontalAccuracy", 65.0}}}}})}};
  // Whole-object equality, so any extra or missing key fails the test.
  EXPECT_EQ(body, expected);
}

TEST(EventBodyTest, LeavesOutWhatIsAbsent) {
  const Json body = parsed(Event::Body("key-1", "default", {}, {loginShow()}));

  // An empty profile still writes betaFeatures as false, while its absent text attributes are left
  // out.
  EXPECT_EQ(body["profile"], Json({{"betaFeatures", false}}));
  EXPECT_FALSE(body["events"][0].contains("type"));
  EXPECT_FALSE(body["events"][0].contains("location"));
}

TEST(EventBodyTest, SendsTextsAsTheirUtf8Bytes) {
  Event event = loginShow();
  // The "с" of "сategory" is Cyrillic (U+0441): keys go out exactly as given.
  event.properties = {{"event_\xD1\x81"
                       "ategory",
                       "\xD0\x92\xD1\x85\xD0\xBE\xD0\xB4"},
                      {"redirect", "https://partner.test/cb"}};

  const auto data = Event::Body("key-1", "default", {}, {event}).toData();

  ASSERT_TRUE(data.isSuccess());
  const std::string_view text = data.value().stringView();
  // The literal is split after each \x81 because a following "a" would otherwise be read as part
  // of the hex escape; finding the raw bytes shows neither the key nor the value was escaped.
  EXPECT_NE(text.find("\"event_\xD1\x81"
                      "ategory\":\"\xD0\x92\xD1\x85\xD0\xBE\xD0\xB4\""),
            std::string_view::npos);
  // The slashes of the URL are expected unescaped.
  EXPECT_NE(text.find("\"https://partner.test/cb\""), std::string_view::npos);
}

TEST(EventBodyTest, AnEventTheWireCannotCarryIsNotWritableAndFailsTheBody) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    platform::Date timestamp;
    std::optional<platform::CLLocation> location;
  };
  const platform::Date now = loginShow().timestamp;
  // 1e16 seconds is 1e19 milliseconds; the two location cases make one coordinate NaN and the
  // accuracy infinite.
  const Case cases[] = {
      {"NaN time stamp", platform::Date::fromTimeIntervalSinceReferenceDate(nan), std::nullopt},
      {"infinite time stamp", platform::Date::fromTimeIntervalSinceReferenceDate(infinity), std::nullopt},
      {"time stamp beyond whole milliseconds", platform::Date::fromTimeIntervalSince1970(1e16), std::nullopt},
      {"NaN latitude", now, platform::CLLocation({nan, 37.62})},
      {"infinite accuracy", now, platform::CLLocation({55.75, 37.62}, infinity)},
  };
  for (const Case& each : cases) {
    Event event = loginShow();
    event.timestamp = each.timestamp;
    event.location = each.location;

    EXPECT_FALSE(event.isWritable()) << each.what;
    // A valid event alongside the bad one does not save the body: the whole body fails.
    EXPECT_TRUE(Event::Body("key-1", "default", {}, {loginShow(), event}).toData().isFailure()) << each.what;
  }
  // The unchanged event is writable, so each failure above comes from the field the case changed.
  EXPECT_TRUE(loginShow().isWritable());
}

}  // namespace
}  // namespace trailmetrics
