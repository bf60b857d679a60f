/*
 * Converts parameter keys to and from the exact strings sent to the collector, using one table
 * ordered like the enumeration so that an enumerator's index is its position in the table.
 */
#include "analytics/parameters/AnalyticsEventParamKey.h"

#include <array>
#include <cstddef>

namespace morvik {
namespace {

// In the order of the enumeration.
constexpr std::array<std::string_view, 33> kRawValues{
    "isSuccessAuth",
    "authService",
    "isUserNew",
    "clientId",
    "personalView",
    "eventAction",
    "sdkVersion",
    "colorView",
    "heightView",
    "widthView",
    "result",
    "errorDescription",
    "measuredWidthView",
    "reason",
    "authType",
    "logUid",
    "channel",
    "clientName",
    "authApp",
    "partnerName",
    "vornType",
    "status",
    "source",
    "TYPE_FRONT",
    "value",
    // The Cyrillic es (D1 81), not a Latin c.
    "event_\xD1\x81"
    "ategory",
    "show_type",
    "event_type",
    "widget_content",
    "widget_count",
    "widget_number",
    "widget_title",
    "widget_name",
};

// Adding an enumerator without adding its string to the table breaks the build here, because the
// sizes no longer match.
static_assert(kRawValues.size() == static_cast<std::size_t>(AnalyticsEventParamKey::widgetName) + 1);

}  // namespace

// Indexes the table directly: typeFront has index 23 and gives "TYPE_FRONT". Note that
// eventSubtype gives "event_type".
std::string_view rawValue(AnalyticsEventParamKey key) { return kRawValues[static_cast<std::size_t>(key)]; }

std::optional<AnalyticsEventParamKey> AnalyticsEventParamKeyFromRawValue(std::string_view rawValue) {
  // Linear, case-sensitive scan over the 33 entries; "event_category" spelled with a Latin c
  // matches nothing and returns nullopt.
  for (std::size_t index = 0; index < kRawValues.size(); ++index) {
    if (kRawValues[index] == rawValue) {
      return static_cast<AnalyticsEventParamKey>(index);
    }
  }
  return std::nullopt;
}

}  // namespace morvik
