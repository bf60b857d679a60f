// The animatable properties of CALayer by key path.
#include <string_view>

#include "platform/quartzcore/CALayer.h"

namespace platform {
namespace {

template <typename Value>
bool take(const CAAnimationValue& value, Value& into) {
  // Writes only when the variant holds exactly `Value`. Otherwise the target is untouched and the
  // result is false. For example, a CGPoint given for "position.x" fails.
  if (const auto* given = std::get_if<Value>(&value)) {
    into = *given;
    return true;
  }
  return false;
}

}  // namespace

std::optional<CAAnimationValue> CALayer::valueForKeyPath(const std::string& keyPath) const {
  const std::string_view path = keyPath;
  if (path == "position") return position_;
  if (path == "position.x") return position_.x;
  if (path == "position.y") return position_.y;
  if (path == "bounds") return bounds_;
  if (path == "bounds.origin") return bounds_.origin;
  if (path == "bounds.size") return bounds_.size;
  if (path == "bounds.size.width") return bounds_.size.width;
  if (path == "bounds.size.height") return bounds_.size.height;
  if (path == "anchorPoint") return anchorPoint_;
  // The float fields are widened to CGFloat, so opacity animates as the same numeric kind as the
  // other scalars.
  if (path == "opacity") return CGFloat{opacity_};
  if (path == "transform") return transform_;
  if (path == "backgroundColor") return backgroundColor_;
  if (path == "borderColor") return borderColor_;
  if (path == "shadowColor") return shadowColor_;
  if (path == "cornerRadius") return cornerRadius_;
  if (path == "borderWidth") return borderWidth_;
  if (path == "shadowOpacity") return CGFloat{shadowOpacity_};
  if (path == "shadowRadius") return shadowRadius_;
  if (path == "shadowOffset") return shadowOffset_;
  return std::nullopt;
}

bool CALayer::setValueForKeyPath(const std::string& keyPath, const CAAnimationValue& value) {
  const std::string_view path = keyPath;
  // Scratch value for the float fields: the CGFloat is read here first and narrowed only after a
  // successful read.
  CGFloat number = 0;
  if (path == "position") return take(value, position_);
  if (path == "position.x") return take(value, position_.x);
  if (path == "position.y") return take(value, position_.y);
  if (path == "bounds") return take(value, bounds_);
  if (path == "bounds.origin") return take(value, bounds_.origin);
  if (path == "bounds.size") return take(value, bounds_.size);
  if (path == "bounds.size.width") return take(value, bounds_.size.width);
  if (path == "bounds.size.height") return take(value, bounds_.size.height);
  if (path == "anchorPoint") return take(value, anchorPoint_);
  // If the value is not a CGFloat, control falls through the remaining tests. None of them matches
  // "opacity", so the result is the final false and opacity is unchanged.
  if (path == "opacity" && take(value, number)) {
    opacity_ = static_cast<float>(number);
    return true;
  }
  if (path == "transform") return take(value, transform_);
  if (path == "backgroundColor") return take(value, backgroundColor_);
  if (path == "borderColor") return take(value, borderColor_);
  if (path == "shadowColor") return take(value, shadowColor_);
  if (path == "cornerRadius") return take(value, cornerRadius_);
  if (path == "borderWidth") return take(value, borderWidth_);
  // Same pattern as opacity: a value of the wrong kind falls through to false.
  if (path == "shadowOpacity" && take(value, number)) {
    shadowOpacity_ = static_cast<float>(number);
    return true;
  }
  if (path == "shadowRadius") return take(value, shadowRadius_);
  if (path == "shadowOffset") return take(value, shadowOffset_);
  return false;
}

}  // namespace platform
