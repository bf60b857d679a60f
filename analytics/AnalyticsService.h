#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/reporting/AnalyticsServiceProtocol.h"
#include "trailmetrics/AnalyticsNetworking.h"
#include "trailmetrics/AnalyticsTools.h"
#include "trailmetrics/TrailProfile.h"

namespace morvik {

// Hands the SDK's events to the click-stream framework, which batches them
// and uploads them through `analyticsNetworking`.
//
// The framework client is built at the first event (or the first call of
// analyticsTools()) with the collector address and API key of the stand in
// force at that moment, and keeps both for the life of the service: after a
// later change of stand every batch still carries the first stand's key,
// while the transport sends it to the collector of the stand in force when
// it goes. One service exists per process; the settings store builds it and
// keeps it. Main thread only.
class AnalyticsService final : public AnalyticsServiceProtocol {
public:
  AnalyticsService(std::shared_ptr<trailmetrics::AnalyticsNetworking> analyticsNetworking,
                   std::shared_ptr<trailmetrics::TrailProfile> profile);

  // Queued with the current date; never reports back. Dropped only when the
  // stand has no collector address to build the client with.
  void sendEvent(AnalyticsEvent event, const AnalyticsParameters& parameters) override;
  void setUserLoginId(const std::optional<std::string>& userLoginId) override;

  const std::shared_ptr<trailmetrics::TrailProfile>& profile() const { return profile_; }
  // The framework client, built on first use; null while the stand has no
  // collector address (possible only through a bundle that overrides its host).
  std::shared_ptr<trailmetrics::AnalyticsTools> analyticsTools();

private:
  std::shared_ptr<trailmetrics::AnalyticsNetworking> analyticsNetworking_;
  std::shared_ptr<trailmetrics::TrailProfile> profile_;
  std::shared_ptr<trailmetrics::AnalyticsTools> analyticsTools_;
};

}  // namespace morvik
