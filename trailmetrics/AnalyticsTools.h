#pragma once

#include <memory>
#include <string>

#include "platform/foundation/url/URL.h"
#include "trailmetrics/Trail.h"
#include "trailmetrics/TrailMetricsProtocol.h"

namespace trailmetrics {

// A click-stream client as TrailBuilder makes it: the collector URL and API
// key it was built with, for its whole life, and its event sink.
// Thread-safe; the host keeps it (usually for the life of the process).
// Events still queued when it goes are lost.
class AnalyticsTools {
public:
  AnalyticsTools(platform::URL url, std::string apiKey, std::shared_ptr<Trail> trail);

  const platform::URL& url() const { return url_; }
  const std::string& apiKey() const { return apiKey_; }
  std::shared_ptr<TrailMetricsProtocol> trail() const { return trail_; }

  // Stops and restarts uploads (a client built suspended starts with resume).
  void suspend() { trail_->suspend(); }
  void resume() { trail_->resume(); }

private:
  platform::URL url_;
  std::string apiKey_;
  std::shared_ptr<Trail> trail_;
};

}  // namespace trailmetrics
