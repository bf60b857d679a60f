/*
 * Defines the records the JSON tests decode and encode: Tint, which is read and written as text
 * through its case table, SampleItem, and SampleRecord. decode reads each field from one
 * KeyedReader in field order, so errors are found in that order and result reports the first.
 * encode writes the same keys through a KeyedWriter and leaves absent optionals out. Defaulted
 * equality lets tests compare a decoded record with the one that was encoded.
 */
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Data.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/json/KeyedReader.h"
#include "platform/foundation/json/KeyedWriter.h"
#include "platform/foundation/json/StringEnum.h"

// A small model with a field of every kind the coding layer knows, written
// the way the SDK's models are.
namespace platform::testing {

enum class Tint { red, darkBlue };

// Case text must match exactly, so DarkBlue decodes and darkblue fails.
constexpr std::array<StringEnumCase<Tint>, 2> stringEnumCases(Tint) {
  return {{{Tint::red, "red"}, {Tint::darkBlue, "DarkBlue"}}};
}

struct SampleItem {
  std::int64_t id = 0;
  std::optional<std::string> label;

  static Result<SampleItem, DecodingError> decode(const Decoder& decoder) {
    KeyedReader reader(decoder);
    // Designated initializers are evaluated in order, so id is read before label.
    SampleItem item{.id = reader.required<std::int64_t>("id"), .label = reader.optional<std::string>("label")};
    return std::move(reader).result(std::move(item));
  }

  Json encode(Encoder& encoder) const {
    KeyedWriter writer(encoder);
    writer.set("id", id);
    // setIfPresent leaves the key out for nullopt, which decodes back to nullopt, so the round
    // trip holds.
    writer.setIfPresent("label", label);
    return std::move(writer).json();
  }

  friend bool operator==(const SampleItem&, const SampleItem&) = default;
};

struct SampleRecord {
  std::string name;
  int count = 0;
  bool enabled = false;
  double ratio = 0;
  Tint tint = Tint::red;
  Date created = Date::fromTimeIntervalSinceReferenceDate(0);
  Data payload;
  std::optional<std::string> note;
  std::optional<int> limit;
  std::optional<SampleItem> primary;
  std::vector<SampleItem> items;
  std::vector<std::string> tags;
  std::map<std::string, std::int64_t> counters;

  static Result<SampleRecord, DecodingError> decode(const Decoder& decoder) {
    KeyedReader reader(decoder);
    // Reads run in declaration order; the first-failure test relies on name being read before
    // count.
    SampleRecord record{.name = reader.required<std::string>("name"),
                        .count = reader.required<int>("count"),
                        .enabled = reader.required<bool>("enabled"),
                        .ratio = reader.required<double>("ratio"),
                        .tint = reader.required<Tint>("tint"),
                        .created = reader.required<Date>("created"),
                        .payload = reader.required<Data>("payload"),
                        .note = reader.optional<std::string>("note"),
                        .limit = reader.optional<int>("limit"),
                        .primary = reader.optional<SampleItem>("primary"),
                        .items = reader.required<std::vector<SampleItem>>("items"),
                        .tags = reader.required<std::vector<std::string>>("tags"),
                        .counters = reader.required<std::map<std::string, std::int64_t>>("counters")};
    return std::move(reader).result(std::move(record));
  }

  // Writes every key that decode reads, under the same names, so encoding then decoding gives an
  // equal record.
  Json encode(Encoder& encoder) const {
    KeyedWriter writer(encoder);
    writer.set("name", name);
    writer.set("count", count);
    writer.set("enabled", enabled);
    writer.set("ratio", ratio);
    writer.set("tint", tint);
    writer.set("created", created);
    writer.set("payload", payload);
    writer.setIfPresent("note", note);
    writer.setIfPresent("limit", limit);
    writer.setIfPresent("primary", primary);
    writer.set("items", items);
    writer.set("tags", tags);
    writer.set("counters", counters);
    return std::move(writer).json();
  }

  friend bool operator==(const SampleRecord&, const SampleRecord&) = default;
};

}  // namespace platform::testing
