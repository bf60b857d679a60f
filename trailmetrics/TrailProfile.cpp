/*
 * Guards the profile attributes with one mutex. Readers on any thread get a whole copy, even while
 * the login id is being changed.
 */
#include "trailmetrics/TrailProfile.h"

#include <utility>

namespace trailmetrics {

TrailProfile::Attributes TrailProfile::attributes() const {
  std::lock_guard lock(mutex_);
  return attributes_;
}

std::optional<std::string> TrailProfile::userLoginId() const {
  std::lock_guard lock(mutex_);
  return attributes_.userLoginId;
}

void TrailProfile::setUserLoginId(std::optional<std::string> userLoginId) {
  std::lock_guard lock(mutex_);
  attributes_.userLoginId = std::move(userLoginId);
}

}  // namespace trailmetrics
