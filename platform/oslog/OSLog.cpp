/*
 * Renders os_log formats and hands each entry to a process-wide, replaceable sink, which writes to
 * standard error by default. os_log drops an entry from a disabled handle before rendering
 * anything. Otherwise it builds the entry from the handle's subsystem and category.
 */
#include "platform/oslog/OSLog.h"

#include <array>
#include <cstdio>
#include <utility>

#include "platform/swift/ReplaceableHandler.h"

namespace platform {
namespace {

const char* typeName(OSLogType type) {
  switch (type) {
    case OSLogType::info:
      return "Info";
    case OSLogType::debug:
      return "Debug";
    case OSLogType::error:
      return "Error";
    case OSLogType::fault:
      return "Fault";
    case OSLogType::defaultType:
      // defaultType falls through to "Default", as does any value outside the enumerators.
      break;
  }
  return "Default";
}

ReplaceableHandler<void(const OSLogEntry&)>& logSink() {
  // Allocated once and never freed, so logging during static destruction at exit still finds a
  // sink.
  static auto* sink = new ReplaceableHandler<void(const OSLogEntry&)>(writeOSLogEntryToStandardError);
  return *sink;
}

struct Placeholder {
  std::string_view text;
  bool isPublic;
};

constexpr std::array<Placeholder, 3> placeholders{{
    {"%{public}@", true},
    {"%{private}@", false},
    {"%@", false},
}};

std::string render(std::string_view format, const std::vector<std::string>& arguments) {
  std::string message;
  std::size_t nextArgument = 0;
  std::size_t position = 0;
  while (position < format.size()) {
    const std::string_view rest = format.substr(position);
    // Checked first, so "%%@" renders as the text "%@" and uses up no argument.
    if (rest.starts_with("%%")) {
      message += '%';
      position += 2;
      continue;
    }
    bool replaced = false;
    for (const Placeholder& placeholder : placeholders) {
      if (rest.starts_with(placeholder.text)) {
        if (nextArgument < arguments.size()) {
          message += placeholder.isPublic ? arguments[nextArgument] : "<private>";
        } else {
          // A placeholder past the last argument is written as it stands; for example,
          // "%{public}@" with no arguments stays "%{public}@".
          message += placeholder.text;
        }
        // An argument is used up even when it is hidden, so with arguments {"a", "b"}, "%@
        // %{public}@" gives "<private> b".
        ++nextArgument;
        position += placeholder.text.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) {
      message += format[position];
      ++position;
    }
  }
  return message;
}

}  // namespace

std::shared_ptr<const OSLog> OSLog::make(std::string subsystem, std::string category) {
  return std::shared_ptr<const OSLog>(new OSLog(std::move(subsystem), std::move(category), true));
}

const std::shared_ptr<const OSLog>& OSLog::disabled() {
  // Kept for the whole process, like the sink, so the returned reference stays valid.
  static const auto* handle = new std::shared_ptr<const OSLog>(new OSLog("", "", false));
  return *handle;
}

void os_log(std::string_view format, const OSLog& log, OSLogType type, const std::vector<std::string>& arguments) {
  if (!log.isEnabled()) {
    return;
  }
  logSink().current()({log.subsystem(), log.category(), type, render(format, arguments)});
}

OSLogSink setOSLogSink(OSLogSink sink) { return logSink().replace(std::move(sink)); }

void writeOSLogEntryToStandardError(const OSLogEntry& entry) {
  std::fprintf(stderr, "[%s:%s] %s: %s\n", entry.subsystem.c_str(), entry.category.c_str(), typeName(entry.type),
               entry.message.c_str());
}

}  // namespace platform
