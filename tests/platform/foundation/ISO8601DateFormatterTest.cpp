/*
 * Tests ISO8601DateFormatter in both directions. Formatting writes UTC to the whole second with a
 * Z suffix. Parsing accepts only complete date-times with a Z or numeric offset, and rejects
 * impossible dates, out-of-range fields and anything extra.
 */
#include "platform/foundation/ISO8601DateFormatter.h"

#include <gtest/gtest.h>

#include <optional>

namespace platform {
namespace {

TEST(ISO8601DateFormatterTest, WritesUtcToTheSecond) {
  EXPECT_EQ(ISO8601DateFormatter::string(Date::fromTimeIntervalSinceReferenceDate(0)), "2001-01-01T00:00:00Z");
  // The .75 fraction is dropped, not rounded up.
  EXPECT_EQ(ISO8601DateFormatter::string(Date::fromTimeIntervalSince1970(1714555800.75)), "2024-05-01T09:30:00Z");
  // −0.5 seconds prints as 23:59:59 on the previous day, so fractions round toward the earlier
  // second, not toward zero.
  EXPECT_EQ(ISO8601DateFormatter::string(Date::fromTimeIntervalSince1970(-0.5)), "1969-12-31T23:59:59Z");
}

struct ReadCase {
  const char* text;
  std::optional<double> secondsSince1970;
};

TEST(ISO8601DateFormatterTest, ReadsInternetDateTimes) {
  // The offset may be written with or without a colon, and half-hour offsets work: 00:00 at −09:30
  // is 09:30 UTC. Rejected inputs are a non-leap 29 February, month 13, hour 24, second 60, a
  // missing zone, a space separator, fractional seconds, trailing space, a one-digit month, a
  // +25:00 offset and empty text.
  const ReadCase cases[] = {
      {"2024-05-01T09:30:00Z", 1714555800},        {"2024-05-01T12:30:00+03:00", 1714555800},
      {"2024-05-01T12:30:00+0300", 1714555800},    {"2024-05-01T00:00:00-09:30", 1714555800},
      {"2024-02-29T00:00:00Z", 1709164800},        {"2023-02-29T00:00:00Z", std::nullopt},
      {"2024-13-01T00:00:00Z", std::nullopt},      {"2024-05-01T24:00:00Z", std::nullopt},
      {"2024-05-01T09:30:60Z", std::nullopt},      {"2024-05-01T09:30:00", std::nullopt},
      {"2024-05-01 09:30:00Z", std::nullopt},      {"2024-05-01T09:30:00.5Z", std::nullopt},
      {"2024-05-01T09:30:00Z ", std::nullopt},     {"2024-5-01T09:30:00Z", std::nullopt},
      {"2024-05-01T09:30:00+25:00", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& [text, secondsSince1970] : cases) {
    const std::optional<Date> date = ISO8601DateFormatter::date(text);
    // ASSERT stops the test on a mismatch, so the expected value is never dereferenced when it is
    // nullopt.
    ASSERT_EQ(date.has_value(), secondsSince1970.has_value()) << text;
    if (date) {
      EXPECT_EQ(date->timeIntervalSince1970(), *secondsSince1970) << text;
    }
  }
}

}  // namespace
}  // namespace platform
