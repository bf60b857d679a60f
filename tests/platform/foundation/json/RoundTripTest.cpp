/*
 * Encodes seeded random records with JSONEncoder, decodes them with JSONDecoder and requires each
 * result to equal the original under three encoder setups. RecordGenerator fills every field of
 * SampleRecord, optionals included, so each key's encode and decode path runs in every round. The
 * fixed seed makes any failure repeat on every run, and each assertion prints the encoded text.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "platform/foundation/json/JSONDecoder.h"
#include "platform/foundation/json/JSONEncoder.h"
#include "tests/platform/foundation/json/SampleRecord.h"

namespace platform::testing {
namespace {

// Makes fully populated records from a fixed seed, reaching for the values
// coding gets wrong: escapes, slashes, multi-byte text, extreme numbers.
class RecordGenerator {
public:
  // When wholeSecondDates is true, dates are whole seconds in years 1 to 9999; otherwise any
  // finite interval is used.
  explicit RecordGenerator(bool wholeSecondDates) : wholeSecondDates_(wholeSecondDates) {}

  SampleRecord next() {
    SampleRecord record;
    record.name = text();
    record.count = integer<int>();
    record.enabled = pick(2) == 0;
    record.ratio = finiteDouble();
    record.tint = pick(2) == 0 ? Tint::red : Tint::darkBlue;
    record.created = date();
    // Payload is 0 to 39 bytes, each with any value 0 to 255, so empty data appears too.
    for (std::size_t index = pick(40); index > 0; --index) {
      const auto byte = static_cast<std::uint8_t>(pick(256));
      record.payload.append(&byte, 1);
    }
    record.note = text();
    record.limit = integer<int>();
    record.primary = item();
    // Collections get 1 to 3 entries, never zero, so element coding runs each round. Repeated text
    // keys in counters simply overwrite.
    for (std::size_t index = 1 + pick(3); index > 0; --index) record.items.push_back(item());
    for (std::size_t index = 1 + pick(3); index > 0; --index) record.tags.push_back(text());
    for (std::size_t index = 1 + pick(3); index > 0; --index) {
      record.counters[text()] = integer<std::int64_t>();
    }
    return record;
  }

private:
  // Uniform in 0 to count - 1; count must be at least 1, since 0 - 1 wraps to the largest size_t.
  std::size_t pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }

  template <typename Integer>
  Integer integer() {
    // Half the draws return the type's minimum or maximum, where range checks sit, and the rest
    // are uniform over the full range.
    switch (pick(4)) {
      case 0:
        return std::numeric_limits<Integer>::min();
      case 1:
        return std::numeric_limits<Integer>::max();
      default:
        return std::uniform_int_distribution<Integer>()(random_);
    }
  }

  // Reinterpreting 64 random bits as a double reaches every exponent, subnormals and negative
  // zero. NaN and infinities are drawn again because JSON numbers cannot hold them. Half the
  // results are rounded to three decimals, so short decimal forms appear too.
  double finiteDouble() {
    for (;;) {
      const double value = std::bit_cast<double>(std::uniform_int_distribution<std::uint64_t>()(random_));
      if (std::isfinite(value)) return pick(2) == 0 ? value : std::round(value * 1000) / 1000;
    }
  }

  Date date() {
    if (wholeSecondDates_) {
      // Years 1 to 9999, the range internet date-time text covers.
      return Date::fromTimeIntervalSince1970(
          static_cast<double>(std::uniform_int_distribution<std::int64_t>(-62135596800, 253402300799)(random_)));
    }
    // Otherwise any finite interval since the reference date, fractions included.
    return Date::fromTimeIntervalSinceReferenceDate(finiteDouble());
  }

  // Joins 0 to 11 pieces: characters JSON must escape (quote, backslash, control characters),
  // structural characters and multi-byte UTF-8, so empty text occurs too.
  std::string text() {
    static const char* const pieces[] = {"a", "Z", "/", "\\", "\"",           "\n", "\t", "\x01", "\x1f",
                                         " ", "ü", "€", "😀",  "\xE2\x80\xA8", "{",  "]",  ":",    ","};
    std::string value;
    for (std::size_t index = pick(12); index > 0; --index) value += pieces[pick(std::size(pieces))];
    return value;
  }

  SampleItem item() { return {integer<std::int64_t>(), text()}; }

  std::mt19937_64 random_{20240501};
  bool wholeSecondDates_;
};

// Stops at the first record that fails to encode, decode or compare equal, and prints the encoded
// text.
void expectRoundTrips(const JSONEncoder& encoder, const JSONDecoder& decoder, bool wholeSecondDates) {
  RecordGenerator generator(wholeSecondDates);
  for (int round = 0; round < 200; ++round) {
    const SampleRecord record = generator.next();
    const auto data = encoder.encode(record);
    ASSERT_TRUE(data.isSuccess()) << data.error().debugDescription;
    const auto decoded = decoder.decode<SampleRecord>(*data);
    ASSERT_TRUE(decoded.isSuccess()) << decoded.error().description() << "\n" << data->stringView();
    ASSERT_EQ(decoded.value(), record) << data->stringView();
  }
}

TEST(RoundTripTest, DecodingWhatWasEncodedGivesTheRecordBack) { expectRoundTrips(JSONEncoder(), JSONDecoder(), false); }

TEST(RoundTripTest, RoundTripsPrettyPrintedAndWithoutEscapedSlashes) {
  JSONEncoder encoder;
  // The decoder must accept the added whitespace and slashes written without a backslash.
  encoder.outputFormatting = {.prettyPrinted = true, .withoutEscapingSlashes = true};
  expectRoundTrips(encoder, JSONDecoder(), false);
}

TEST(RoundTripTest, RoundTripsWithISO8601Dates) {
  JSONEncoder encoder;
  // Both sides need the same date strategy, and the generator then keeps dates to whole seconds
  // within years 1 to 9999.
  encoder.dateEncodingStrategy = JSONEncoder::DateEncodingStrategy::iso8601;
  JSONDecoder decoder;
  decoder.dateDecodingStrategy = JSONDecoder::DateDecodingStrategy::iso8601;
  expectRoundTrips(encoder, decoder, true);
}

}  // namespace
}  // namespace platform::testing
