#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PlatformExport.h"

namespace platform {

enum class OSLogType { defaultType, info, debug, error, fault };

// A handle of the unified log: a subsystem and a category that every entry
// written through it carries, or the disabled handle that records nothing.
// Immutable; held by std::shared_ptr and shared between threads.
class MORVIK_PLATFORM_EXPORT OSLog {
public:
  static std::shared_ptr<const OSLog> make(std::string subsystem, std::string category);
  // `OSLog.disabled`: one shared handle whose entries are dropped.
  static const std::shared_ptr<const OSLog>& disabled();

  const std::string& subsystem() const { return subsystem_; }
  const std::string& category() const { return category_; }
  bool isEnabled() const { return enabled_; }

private:
  OSLog(std::string subsystem, std::string category, bool enabled)
      : subsystem_(std::move(subsystem)), category_(std::move(category)), enabled_(enabled) {}

  std::string subsystem_;
  std::string category_;
  bool enabled_;
};

// One entry as the log stores it, the message already rendered.
struct MORVIK_PLATFORM_EXPORT OSLogEntry {
  std::string subsystem;
  std::string category;
  OSLogType type = OSLogType::defaultType;
  std::string message;

  friend bool operator==(const OSLogEntry&, const OSLogEntry&) = default;
};

// `os_log(format, log:, type:, arguments...)`. The format takes text
// arguments in order: "%{public}@" shows one, "%@" and "%{private}@" hide
// it as "<private>" (the platform keeps dynamic texts private unless marked
// public), "%%" is "%"; everything else is literal, and a placeholder
// without an argument stays as written. Thread-safe.
MORVIK_PLATFORM_EXPORT void os_log(std::string_view format, const OSLog& log, OSLogType type,
                                   const std::vector<std::string>& arguments);

// Where entries go: an empty sink restores the default (one line per entry
// on standard error). Returns the sink it replaces, empty for the default.
using OSLogSink = std::function<void(const OSLogEntry& entry)>;
MORVIK_PLATFORM_EXPORT OSLogSink setOSLogSink(OSLogSink sink);
// The default sink, for a sink that adds to it.
MORVIK_PLATFORM_EXPORT void writeOSLogEntryToStandardError(const OSLogEntry& entry);

}  // namespace platform
