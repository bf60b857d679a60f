#include "tests/support/TestResourceBundle.h"

#include <fstream>

#include "platform/foundation/bundle/Bundle.h"
#include "platform/foundation/json/Json.h"
#include "tests/support/TestPaths.h"

namespace morvik::testing {
namespace {

// A .strings text for the entries, escaping what the format needs escaped.
std::string stringsText(const std::map<std::string, std::string>& entries) {
  const auto quoted = [](const std::string& text) {
    std::string result = "\"";
    for (const char character : text) {
      switch (character) {
        case '"':
          result += "\\\"";
          break;
        case '\\':
          result += "\\\\";
          break;
        case '\n':
          result += "\\n";
          break;
        case '\t':
          result += "\\t";
          break;
        default:
          result += character;
      }
    }
    return result + "\"";
  };
  std::string text;
  for (const auto& [key, value] : entries) {
    text += quoted(key) + " = " + quoted(value) + ";\n";
  }
  return text;
}

}  // namespace

void installTestResourceBundle(const std::filesystem::path& folder, const TestResourceBundleOptions& options) {
  namespace fs = std::filesystem;
  const fs::path resources = folder / "MorvikIdSDKResourcesBundle.bundle";
  fs::create_directories(resources);
  fs::copy(resourceBundleDirectory(), resources, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::ofstream(resources / "Localizable.strings") << stringsText(options.localizableOverrides);
  for (const fs::path& file : options.extraFiles) {
    fs::copy_file(file, resources / file.filename(), fs::copy_options::overwrite_existing);
  }
  platform::Json info = platform::Json::object();
  for (const auto& [key, value] : options.mainBundleInfo) {
    info[key] = value;
  }
  std::ofstream(folder / "Info.json") << info.dump();
  platform::Bundle::setMainBundlePath(folder);
}

}  // namespace morvik::testing
