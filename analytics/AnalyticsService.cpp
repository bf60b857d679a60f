/*
 * Feeds SDK events into the click-stream framework through a client that is built lazily from the
 * current environment and then cached. The profile object given to the builder is the same one
 * setUserLoginId updates. The transport and the profile are fixed at construction; only the client
 * is created later.
 */
#include "analytics/AnalyticsService.h"

#include <utility>

#include "analytics/AnalyticsApiKey.h"
#include "core/stands/Enviroment.h"
#include "platform/foundation/Date.h"
#include "platform/swift/Print.h"
#include "trailmetrics/TrailBuilder.h"
#include "trailmetrics/TrailMetricsConfig.h"

namespace morvik {
namespace {

// Events older than seven days are not worth sending.
constexpr platform::TimeInterval kMaximumEventAge = 604800.0;
constexpr const char* kSdkContext = "default";

}  // namespace

AnalyticsService::AnalyticsService(std::shared_ptr<trailmetrics::AnalyticsNetworking> analyticsNetworking,
                                   std::shared_ptr<trailmetrics::TrailProfile> profile)
    : analyticsNetworking_(std::move(analyticsNetworking)), profile_(std::move(profile)) {}

void AnalyticsService::sendEvent(AnalyticsEvent event, const AnalyticsParameters& parameters) {
  // If the client cannot be built yet, this event is lost rather than kept for later.
  const auto tools = analyticsTools();
  if (!tools) {
    return;
  }
  tools->trail()->sendEventWithEventName(std::string(name(event)), std::nullopt, parameters, std::nullopt,
                                         platform::Date());
}

void AnalyticsService::setUserLoginId(const std::optional<std::string>& userLoginId) {
  profile_->setUserLoginId(userLoginId);
}

std::shared_ptr<trailmetrics::AnalyticsTools> AnalyticsService::analyticsTools() {
  // Once built, the client is reused, even after the stand changes.
  if (analyticsTools_) {
    return analyticsTools_;
  }
  const Enviroment& enviroment = Enviroment::shared();
  const std::optional<platform::URL> url = enviroment.analyticsBaseUrl();
  // Nothing is cached on failure, so each later call tries the build again.
  if (!url) {
    return nullptr;
  }
  // The framework's diagnostic lines go to the standard print function; the age limit of 604800 s
  // is 7 × 24 × 3600, seven days.
  analyticsTools_ = trailmetrics::TrailBuilder::build(
      *url, analyticsApiKey(enviroment.standType()), profile_, analyticsNetworking_, trailmetrics::TrailMetricsConfig{},
      kSdkContext, [](const std::string& line) { platform::print(line); }, kMaximumEventAge);
  return analyticsTools_;
}

}  // namespace morvik
