#include "panel/logging/PanelLogging.h"

#include "platform/oslog/OSLog.h"
#include "platform/swift/Double.h"

namespace morvik {

void PanelLogging::debug(const std::string& message) {
  platform::os_log("%{public}@", *platform::OSLog::disabled(), platform::OSLogType::debug, {message});
}

std::string PanelLogging::describe(const platform::CGRect& rect) {
  using platform::doubleDescription;
  return "(" + doubleDescription(rect.origin.x) + ", " + doubleDescription(rect.origin.y) + ", " +
         doubleDescription(rect.size.width) + ", " + doubleDescription(rect.size.height) + ")";
}

}  // namespace morvik
