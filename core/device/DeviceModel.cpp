/*
 * Turns the process's hardware model identifier into a readable marketing name. identifier() reads
 * uname's machine field and, on an Intel simulator host, substitutes the simulated model from the
 * environment. marketingName() maps an identifier through a fixed table, falls back to the
 * identifier itself, and prefixes simulator hosts with "Simulator ". deviceModelName() runs
 * identifier() and then marketingName() once and keeps the result for the rest of the process.
 */
#include "core/device/DeviceModel.h"

#include <array>
#include <utility>

#include "platform/darwin/Uname.h"
#include "platform/foundation/ProcessInfo.h"

namespace morvik {
namespace {

// The environment variable the simulator sets to the model it simulates; it is read both when
// substituting the identifier and when naming a simulator host.
constexpr std::string_view kSimulatorModelVariable = "SIMULATOR_MODEL_IDENTIFIER";

// Model identifiers and their published marketing names, looked up in order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 120> kMarketingNames{{
    {"iPod5,1", "iPod touch (5th generation)"},
    {"iPod7,1", "iPod touch (6th generation)"},
    {"iPod9,1", "iPod touch (7th generation)"},
    {"iPhone3,1", "iPhone 4"},
    {"iPhone3,2", "iPhone 4"},
    {"iPhone3,3", "iPhone 4"},
    {"iPhone4,1", "iPhone 4s"},
    {"iPhone5,1", "iPhone 5"},
    {"iPhone5,2", "iPhone 5"},
    {"iPhone5,3", "iPhone 5c"},
    {"iPhone5,4", "iPhone 5c"},
    {"iPhone6,1", "iPhone 5s"},
    {"iPhone6,2", "iPhone 5s"},
    {"iPhone7,2", "iPhone 6"},
    {"iPhone7,1", "iPhone 6 Plus"},
    {"iPhone8,1", "iPhone 6s"},
    {"iPhone8,2", "iPhone 6s Plus"},
    {"iPhone8,4", "iPhone SE"},
    {"iPhone9,1", "iPhone 7"},
    {"iPhone9,3", "iPhone 7"},
    {"iPhone9,2", "iPhone 7 Plus"},
    {"iPhone9,4", "iPhone 7 Plus"},
    {"iPhone10,1", "iPhone 8"},
    {"iPhone10,4", "iPhone 8"},
    {"iPhone10,2", "iPhone 8 Plus"},
    {"iPhone10,5", "iPhone 8 Plus"},
    {"iPhone10,3", "iPhone X"},
    {"iPhone10,6", "iPhone X"},
    {"iPhone11,2", "iPhone XS"},
    {"iPhone11,4", "iPhone XS Max"},
    {"iPhone11,6", "iPhone XS Max"},
    {"iPhone11,8", "iPhone XR"},
    {"iPhone12,1", "iPhone 11"},
    {"iPhone12,3", "iPhone 11 Pro"},
    {"iPhone12,5", "iPhone 11 Pro Max"},
    {"iPhone12,8", "iPhone SE (2nd generation)"},
    {"iPhone13,1", "iPhone 12 mini"},
    {"iPhone13,2", "iPhone 12"},
    {"iPhone13,3", "iPhone 12 Pro"},
    {"iPhone13,4", "iPhone 12 Pro Max"},
    {"iPhone14,4", "iPhone 13 mini"},
    {"iPhone14,5", "iPhone 13"},
    {"iPhone14,2", "iPhone 13 Pro"},
    {"iPhone14,3", "iPhone 13 Pro Max"},
    {"iPhone14,7", "iPhone 14"},
    {"iPhone14,8", "iPhone 14 Plus"},
    {"iPhone15,2", "iPhone 14 Pro"},
    {"iPhone15,3", "iPhone 14 Pro Max"},
    {"iPad2,1", "iPad 2"},
    {"iPad2,2", "iPad 2"},
    {"iPad2,3", "iPad 2"},
    {"iPad2,4", "iPad 2"},
    {"iPad3,1", "iPad (3rd generation)"},
    {"iPad3,2", "iPad (3rd generation)"},
    {"iPad3,3", "iPad (3rd generation)"},
    {"iPad3,4", "iPad (4th generation)"},
    {"iPad3,5", "iPad (4th generation)"},
    {"iPad3,6", "iPad (4th generation)"},
    {"iPad6,11", "iPad (5th generation)"},
    {"iPad6,12", "iPad (5th generation)"},
    {"iPad7,5", "iPad (6th generation)"},
    {"iPad7,6", "iPad (6th generation)"},
    {"iPad7,11", "iPad (7th generation)"},
    {"iPad7,12", "iPad (7th generation)"},
    {"iPad11,6", "iPad (8th generation)"},
    {"iPad11,7", "iPad (8th generation)"},
    {"iPad12,1", "iPad (9th generation)"},
    {"iPad12,2", "iPad (9th generation)"},
    {"iPad4,1", "iPad Air"},
    {"iPad4,2", "iPad Air"},
    {"iPad4,3", "iPad Air"},
    {"iPad5,3", "iPad Air 2"},
    {"iPad5,4", "iPad Air 2"},
    {"iPad11,3", "iPad Air (3rd generation)"},
    {"iPad11,4", "iPad Air (3rd generation)"},
    {"iPad13,1", "iPad Air (4th generation)"},
    {"iPad13,2", "iPad Air (4th generation)"},
    {"iPad2,5", "iPad mini"},
    {"iPad2,6", "iPad mini"},
    {"iPad2,7", "iPad mini"},
    {"iPad4,4", "iPad mini 2"},
    {"iPad4,5", "iPad mini 2"},
    {"iPad4,6", "iPad mini 2"},
    {"iPad4,7", "iPad mini 3"},
    {"iPad4,8", "iPad mini 3"},
    {"iPad4,9", "iPad mini 3"},
    {"iPad5,1", "iPad mini 4"},
    {"iPad5,2", "iPad mini 4"},
    {"iPad11,1", "iPad mini (5th generation)"},
    {"iPad11,2", "iPad mini (5th generation)"},
    {"iPad14,1", "iPad mini (6th generation)"},
    {"iPad14,2", "iPad mini (6th generation)"},
    {"iPad6,3", "iPad Pro (9.7-inch)"},
    {"iPad6,4", "iPad Pro (9.7-inch)"},
    {"iPad7,3", "iPad Pro (10.5-inch)"},
    {"iPad7,4", "iPad Pro (10.5-inch)"},
    {"iPad8,1", "iPad Pro (11-inch) (1st generation)"},
    {"iPad8,2", "iPad Pro (11-inch) (1st generation)"},
    {"iPad8,3", "iPad Pro (11-inch) (1st generation)"},
    {"iPad8,4", "iPad Pro (11-inch) (1st generation)"},
    {"iPad8,9", "iPad Pro (11-inch) (2nd generation)"},
    {"iPad8,10", "iPad Pro (11-inch) (2nd generation)"},
    {"iPad13,4", "iPad Pro (11-inch) (3rd generation)"},
    {"iPad13,5", "iPad Pro (11-inch) (3rd generation)"},
    {"iPad13,6", "iPad Pro (11-inch) (3rd generation)"},
    {"iPad13,7", "iPad Pro (11-inch) (3rd generation)"},
    {"iPad6,7", "iPad Pro (12.9-inch) (1st generation)"},
    {"iPad6,8", "iPad Pro (12.9-inch) (1st generation)"},
    {"iPad7,1", "iPad Pro (12.9-inch) (2nd generation)"},
    {"iPad7,2", "iPad Pro (12.9-inch) (2nd generation)"},
    {"iPad8,5", "iPad Pro (12.9-inch) (3rd generation)"},
    {"iPad8,6", "iPad Pro (12.9-inch) (3rd generation)"},
    {"iPad8,7", "iPad Pro (12.9-inch) (3rd generation)"},
    {"iPad8,8", "iPad Pro (12.9-inch) (3rd generation)"},
    {"iPad8,11", "iPad Pro (12.9-inch) (4th generation)"},
    {"iPad8,12", "iPad Pro (12.9-inch) (4th generation)"},
    {"iPad13,8", "iPad Pro (12.9-inch) (5th generation)"},
    {"iPad13,9", "iPad Pro (12.9-inch) (5th generation)"},
    {"iPad13,10", "iPad Pro (12.9-inch) (5th generation)"},
    {"iPad13,11", "iPad Pro (12.9-inch) (5th generation)"},
}};

// Identifiers a simulator reports for its host rather than for a device.
bool isSimulatorHost(std::string_view identifier) {
  // Includes arm64, which identifier() does not substitute. An identifier of "arm64" therefore
  // reaches marketingName unchanged and is then named as a simulator.
  return identifier == "i386" || identifier == "x86_64" || identifier == "arm64";
}

std::optional<std::string> simulatorModelIdentifier() {
  // Looks the variable up in the process environment. An absent variable gives nullopt, which is
  // distinct from a variable that is set but empty.
  const auto environment = platform::ProcessInfo::processInfo().environment();
  const auto found = environment.find(std::string(kSimulatorModelVariable));
  if (found == environment.end()) {
    return std::nullopt;
  }
  return found->second;
}

std::string tableName(std::string_view identifier) {
  // Linear scan over the table's 120 entries, in order; the first matching key wins.
  for (const auto& [key, name] : kMarketingNames) {
    if (key == identifier) {
      return std::string(name);
    }
  }
  // An unknown identifier, such as "iPhone16,1", is returned as it is. An empty identifier returns
  // "" because no key in the table is empty.
  return std::string(identifier);
}

}  // namespace

std::string DeviceModel::identifier() {
  std::string machine = platform::uname().machine;
  // Only the Intel host names trigger the substitution. When the variable is unset the result is
  // "", which marketingName finds in no table entry and returns as "".
  if (machine == "i386" || machine == "x86_64") {
    return simulatorModelIdentifier().value_or("");
  }
  return machine;
}

std::string DeviceModel::marketingName(std::string_view identifier) {
  if (isSimulatorHost(identifier)) {
    // Example: on host "x86_64" with the variable set to "iPhone13,2", the result is "Simulator
    // iPhone 12". Without the variable, tableName("iOS") finds no entry and the result is
    // "Simulator iOS".
    return "Simulator " + tableName(simulatorModelIdentifier().value_or("iOS"));
  }
  return tableName(identifier);
}

const std::string& deviceModelName() {
  // A function-local static, so it is initialised once, thread-safely, on the first call. Later
  // changes to the environment are not seen.
  static const std::string name = DeviceModel::marketingName(DeviceModel::identifier());
  return name;
}

}  // namespace morvik
