/*
 * Writes the two value kinds whose JSON can fail, doubles and dates. A failure is recorded on the
 * Encoder, but a JSON value is still returned so the encode runs to the end.
 */
#include "platform/foundation/json/Encoder.h"

#include <cmath>

#include "platform/foundation/ISO8601DateFormatter.h"

namespace platform {
namespace {

// The dates internet date-time text can hold: the years 1 to 9999 (Unix time).
bool hasInternetDateTimeText(const Date& date) {
  const double since1970 = date.timeIntervalSince1970();
  return since1970 >= -62135596800.0 && since1970 < 253402300800.0;
}

}  // namespace

void Encoder::fail(EncodingError failure) {
  // Later failures are dropped, so the reported error names the first bad value met in encode
  // order.
  if (!failure_) failure_ = std::move(failure);
}

Json Encoder::encodeDouble(double value) {
  if (!std::isfinite(value)) {
    fail({"Unable to encode " + std::to_string(value) + " directly in JSON."});
  }
  return Json(value);
}

Json Encoder::encodeDate(const Date& date) {
  if (dateEncodingStrategy_ == DateEncodingStrategy::deferredToDate) {
    return encodeDouble(date.timeIntervalSinceReferenceDate());
  }
  // A NaN date fails both comparisons and so falls through to the failure below, like dates before
  // year 1 or from year 10000 on.
  if (hasInternetDateTimeText(date)) return Json(ISO8601DateFormatter::string(date));
  fail({"Unable to write the date " + std::to_string(date.timeIntervalSinceReferenceDate()) + " as ISO 8601 text."});
  return Json(nullptr);
}

}  // namespace platform
