#pragma once

#include <functional>
#include <string>
#include <utility>

namespace trailmetrics {

// Receives the client's log lines (without line breaks); the host decides
// where they go. Called on the main thread, and by the builder on its caller's.
using TrailLogger = std::function<void(const std::string& line)>;

// Writes a client's lines to the host's logger with the framework's name in
// front; debug lines only in debug mode. A value type.
class TrailLog {
public:
  TrailLog() = default;
  TrailLog(TrailLogger logger, bool debugMode) : logger_(std::move(logger)), debugMode_(debugMode) {}

  void write(const std::string& line) const {
    if (logger_) logger_("TrailMetrics: " + line);
  }
  void debug(const std::string& line) const {
    if (debugMode_) write(line);
  }

private:
  TrailLogger logger_;
  bool debugMode_ = false;
};

}  // namespace trailmetrics
