/*
 * Sends the panel's messages to the platform log, each as one public string argument, and writes
 * geometry in the default decimal form. Info, error and fault share one log handle, made on first
 * use. Debug goes to the disabled handle instead, so a debug call still builds its message but
 * nothing is kept.
 */
#include "panel/logging/PanelLogging.h"

#include "platform/oslog/OSLog.h"
#include "platform/swift/Double.h"

namespace morvik {
namespace {

const platform::OSLog& panelLog() {
  // Leaked on purpose: messages may be written while the process exits.
  static const auto* log = new std::shared_ptr<const platform::OSLog>(
      platform::OSLog::make(PanelLogging::subsystem, PanelLogging::category));
  return **log;
}

}  // namespace

void PanelLogging::debug(const std::string& message) {
  // "%{public}@" marks the argument public, so the log shows it unredacted.
  platform::os_log("%{public}@", *platform::OSLog::disabled(), platform::OSLogType::debug, {message});
}

void PanelLogging::info(const std::string& message) {
  platform::os_log("%{public}@", panelLog(), platform::OSLogType::info, {message});
}

void PanelLogging::error(const std::string& message) {
  platform::os_log("%{public}@", panelLog(), platform::OSLogType::error, {message});
}

void PanelLogging::fault(const std::string& message) {
  platform::os_log("%{public}@", panelLog(), platform::OSLogType::fault, {message});
}

std::string PanelLogging::describe(const platform::CGRect& rect) {
  using platform::doubleDescription;
  return "(" + doubleDescription(rect.origin.x) + ", " + doubleDescription(rect.origin.y) + ", " +
         doubleDescription(rect.size.width) + ", " + doubleDescription(rect.size.height) + ")";
}

std::string PanelLogging::describe(const platform::CGPoint& point) {
  using platform::doubleDescription;
  return "(" + doubleDescription(point.x) + ", " + doubleDescription(point.y) + ")";
}

}  // namespace morvik
