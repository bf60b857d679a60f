/*
 * Turns the command-line arguments into DemoOptions. parse walks the list once: four flags set
 * booleans, every other name takes the next argument as its value, and the port names are found in
 * a map of pointers into the options being built, each value checked by portFrom. After the walk
 * it checks that the required values are present and that --single-bank came with --production;
 * the first problem found is the failure's text.
 */
#include "examples/partner-app/DemoOptions.h"

#include <charconv>
#include <map>
#include <optional>

namespace partnerdemo {
namespace {

using ParseResult = platform::Result<DemoOptions, std::string>;

// from_chars takes digits only, so "+80" and " 80" fail; "80x" stops early and fails the end
// check; "0" is refused because zero marks a port not given; "70000" exceeds 65535.
std::optional<std::uint16_t> portFrom(const std::string& text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

}  // namespace

ParseResult DemoOptions::parse(const std::vector<std::string>& arguments) {
  DemoOptions options;
  // The pointers aim at the local options, which are only moved out after the walk is over.
  std::map<std::string, std::uint16_t*> ports{{"--identity-port", &options.identityPort},
                                              {"--cabinet-port", &options.cabinetPort},
                                              {"--collector-port", &options.collectorPort},
                                              {"--partner-port", &options.partnerPort}};
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& name = arguments[index];
    if (name == "--verbose" || name == "--production") {
      (name == "--verbose" ? options.verbose : options.production) = true;
      continue;
    }
    if (name == "--cabinet" || name == "--single-bank") {
      (name == "--cabinet" ? options.cabinet : options.singleBank) = true;
      continue;
    }
    // A name in last place has no value: ["--screens"] gives "--screens needs a value", while an
    // unknown last name is reported as unknown.
    if (index + 1 == arguments.size()) {
      return ParseResult::failure(name == "--provider" || name == "--certificate" || name == "--screens" ||
                                          ports.contains(name)
                                      ? name + " needs a value"
                                      : "unknown option " + name);
    }
    // The increment consumes the value, so the loop does not read it as a name; "--provider
    // --verbose" makes "--verbose" the provider URL.
    const std::string& value = arguments[++index];
    if (name == "--provider") {
      options.providerURL = value;
    } else if (name == "--certificate") {
      options.certificate = value;
    } else if (name == "--screens") {
      options.screens = value;
    } else if (const auto port = ports.find(name); port != ports.end()) {
      const std::optional<std::uint16_t> number = portFrom(value);
      if (!number) {
        return ParseResult::failure(name + " needs a port from 1 to 65535, not \"" + value + "\"");
      }
      *port->second = *number;
    } else {
      return ParseResult::failure("unknown option " + name);
    }
  }
  // A port still 0 was never given, as portFrom rejects 0.
  if (options.providerURL.empty() || options.certificate.empty() || options.identityPort == 0 ||
      options.cabinetPort == 0 || options.collectorPort == 0 || options.partnerPort == 0 || options.screens.empty()) {
    return ParseResult::failure("--provider, --certificate, the four ports and --screens are required");
  }
  // Checked after the walk, so --single-bank may come before --production.
  if (options.singleBank && !options.production) {
    return ParseResult::failure("--single-bank goes with --production");
  }
  return ParseResult::success(std::move(options));
}

std::string DemoOptions::usage() {
  return "usage: partner-app --provider URL --certificate CA.DER --identity-port N --cabinet-port N\n"
         "                   --collector-port N --partner-port N --screens FOLDER [--verbose]\n"
         "                   [--production [--single-bank] | --cabinet]\n"
         "Run it through scripts/demo, which starts the stand and the provider.\n";
}

}  // namespace partnerdemo
