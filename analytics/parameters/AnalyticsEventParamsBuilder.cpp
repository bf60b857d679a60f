/*
 * Turns typed keys into the string map that events carry; insert_or_assign is what lets a later
 * add, such as a common parameter, override an earlier one.
 */
#include "analytics/parameters/AnalyticsEventParamsBuilder.h"

#include <utility>

namespace morvik {

void AnalyticsEventParamsBuilder::add(AnalyticsEventParamKey key, std::string value) {
  params_.insert_or_assign(std::string(rawValue(key)), std::move(value));
}

}  // namespace morvik
