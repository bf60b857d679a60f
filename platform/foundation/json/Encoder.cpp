#include "platform/foundation/json/Encoder.h"

#include <cmath>

#include "platform/foundation/json/ISO8601DateText.h"

namespace platform {

void Encoder::fail(EncodingError failure) {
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
  if (std::optional<std::string> text = iso8601String(date)) return Json(std::move(*text));
  fail({"Unable to write the date " + std::to_string(date.timeIntervalSinceReferenceDate()) +
        " as ISO 8601 text."});
  return Json(nullptr);
}

}  // namespace platform
