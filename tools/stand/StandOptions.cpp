/*
 * Turns the command-line arguments into StandOptions. Each value flag maps to a Setter built by
 * reads: the setter runs a validator and, on success, stores the result into the options field it
 * captured by reference. parse walks the arguments left to right and returns at the first problem.
 * It then requires the OpenID URL and fills in the default state folder from the environment.
 * usage gives the matching help text.
 */
#include "tools/stand/StandOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#include "platform/foundation/url/URL.h"

namespace morvik::stand {
namespace {

using Parsed = platform::Result<StandOptions, std::string>;

// Letters, digits, dots and hyphens: the names go into the certificate's
// alternative names, whose configuration text a comma or colon would extend.
std::optional<std::string> hostName(const std::string& text) {
  // Worked example: "id.stand.test" passes, while ".x", "x." and "-x" fail, as does "a,b".
  const bool valid =
      !text.empty() && text.front() != '.' && text.front() != '-' && text.back() != '.' &&
      std::ranges::all_of(text, [](char character) {
        return std::isalnum(static_cast<unsigned char>(character)) != 0 || character == '.' || character == '-';
      });
  return valid ? std::optional(text) : std::nullopt;
}

std::optional<std::uint16_t> portNumber(const std::string& text) {
  unsigned value = 0;
  // from_chars takes no sign or spaces. Worked examples: "443" gives 443, "65536" is over the
  // limit, "8a" leaves characters unread, and "" or "-1" report an error.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > 65535) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

// As the SDK reads the configuration's page address: http or https, then "://".
std::optional<std::string> webURL(const std::string& text) {
  // Both checks must pass, and the scheme prefix is matched in lower case only.
  const bool valid =
      platform::URL::fromString(text).has_value() && (text.starts_with("http://") || text.starts_with("https://"));
  return valid ? std::optional(text) : std::nullopt;
}

std::optional<std::string> nonEmpty(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional(text);
}

std::filesystem::path defaultStateFolder() {
  // Only an absolute XDG_DATA_HOME is used; a relative one falls through to HOME.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
    return std::filesystem::path(data) / "morvik-stand";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "morvik-stand";
  }
  // An empty path means no folder was found; parse turns this into an error.
  return {};
}

}  // namespace

Parsed StandOptions::parse(const std::vector<std::string>& arguments) {
  StandOptions options;
  // Each flag that takes a value reads it into its field, or says what is
  // wrong with it.
  using Setter = std::function<std::optional<std::string>(const std::string&)>;
  // Each setter holds a reference to a field of the local options, so setters are only called
  // inside parse, before options is moved out.
  const auto reads = [](auto& field, auto read, const char* expected) {
    return Setter([&field, read, expected](const std::string& value) -> std::optional<std::string> {
      const auto readValue = read(value);
      if (!readValue) {
        return std::string("not ") + expected + ": \"" + value + "\"";
      }
      // A flag given twice keeps its last value.
      field = *readValue;
      return std::nullopt;
    });
  };
  const char* const aHost = "a host name";
  const char* const aPort = "a port (0 to 65535)";
  const std::map<std::string, Setter> valueFlags = {
      {"--identity-host", reads(options.identity.host, hostName, aHost)},
      {"--cabinet-host", reads(options.cabinet.host, hostName, aHost)},
      {"--collector-host", reads(options.collector.host, hostName, aHost)},
      {"--partner-host", reads(options.partner.host, hostName, aHost)},
      {"--identity-port", reads(options.identity.port, portNumber, aPort)},
      {"--cabinet-port", reads(options.cabinet.port, portNumber, aPort)},
      {"--collector-port", reads(options.collector.port, portNumber, aPort)},
      {"--partner-port", reads(options.partner.port, portNumber, aPort)},
      {"--oidc-url", reads(options.oidcURL, webURL, "an http or https URL")},
      {"--client-id", reads(options.clientId, nonEmpty, "a client id")},
      {"--state", reads(options.stateFolder, nonEmpty, "a folder")},
      {"--provider-certificate", reads(options.providerCertificateFolder, nonEmpty, "a folder")},
  };

  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& flag = arguments[index];
    // Help returns at once: later arguments are not read and the required checks below are
    // skipped.
    if (flag == "--help" || flag == "-h") {
      options.showHelp = true;
      return Parsed::success(std::move(options));
    }
    if (flag == "--print-collector") {
      options.printCollector = true;
      continue;
    }
    const auto setter = valueFlags.find(flag);
    if (setter == valueFlags.end()) {
      return Parsed::failure("unknown argument: " + flag);
    }
    // A value flag in last place has nothing to read.
    if (index + 1 == arguments.size()) {
      return Parsed::failure(flag + " needs a value");
    }
    // ++index consumes the value, so it is never taken as a flag; for example, "--state --help"
    // sets the folder to "--help".
    if (auto problem = setter->second(arguments[++index])) {
      return Parsed::failure(flag + ": " + *problem);
    }
  }
  // The URL is required only when not in provider-certificate mode, which serves nothing.
  if (options.oidcURL.empty() && options.providerCertificateFolder.empty()) {
    return Parsed::failure("--oidc-url is required: the OpenID provider's authorization endpoint");
  }
  if (options.stateFolder.empty()) {
    // Done after the loop, so an explicit --state anywhere on the line always wins over the
    // environment.
    options.stateFolder = defaultStateFolder();
    if (options.stateFolder.empty()) {
      return Parsed::failure("no home folder to keep the stand's state in: pass --state DIR");
    }
  }
  return Parsed::success(std::move(options));
}

const char* StandOptions::usage() {
  return "usage: morvik_stand --oidc-url URL [--client-id ID] [--state DIR]\n"
         "         [--identity-port N] [--cabinet-port N] [--collector-port N] [--partner-port N]\n"
         "         [--identity-host NAME] [--cabinet-host NAME] [--collector-host NAME]\n"
         "         [--partner-host NAME]\n"
         "         [--print-collector]\n"
         "       morvik_stand --provider-certificate DIR [--state DIR]\n"
         "Serves the identity server, the personal-cabinet document, the click-stream\n"
         "collector and a partner's site over HTTPS on 127.0.0.1 until SIGINT, SIGTERM or\n"
         "the end of standard input.\n"
         "Ports 0 (the default) pick free ones. --provider-certificate writes a certificate\n"
         "for 127.0.0.1 under the stand's authority into DIR (certificate.pem, key.pem) for\n"
         "the local OpenID provider, and stops. See tools/stand/README.md.\n";
}

}  // namespace morvik::stand
