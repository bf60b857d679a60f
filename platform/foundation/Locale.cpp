/*
 * Builds the preferred-language list. An override set through setPreferredLanguages wins;
 * otherwise the environment is read afresh on each call, and its POSIX locale names become
 * language tags with duplicates dropped. The override is the only shared state, guarded by one
 * mutex.
 */
#include "platform/foundation/Locale.h"

#include <algorithm>
#include <mutex>
#include <string_view>

#include "platform/foundation/ProcessInfo.h"

namespace platform {
namespace {

std::mutex overrideMutex;
std::optional<std::vector<std::string>> languagesOverride;

// "ru_RU.UTF-8@euro" -> "ru-RU"; nullopt for the POSIX locale.
std::optional<std::string> languageTag(std::string_view posixName) {
  // Cuts at the first '.' or '@', so "ru_RU.UTF-8@euro" keeps "ru_RU"; with neither present,
  // find_first_of gives npos and substr keeps the whole name.
  posixName = posixName.substr(0, posixName.find_first_of(".@"));
  if (posixName.empty() || posixName == "C" || posixName == "POSIX") {
    return std::nullopt;
  }
  std::string tag(posixName);
  std::replace(tag.begin(), tag.end(), '_', '-');
  return tag;
}

void appendTag(std::vector<std::string>& languages, std::string_view posixName) {
  const auto tag = languageTag(posixName);
  // Skips a tag already listed, so LANGUAGE "ru:ru_RU" with LANG "ru_RU.UTF-8" gives ["ru",
  // "ru-RU"], each once.
  if (tag && std::find(languages.begin(), languages.end(), *tag) == languages.end()) {
    languages.push_back(*tag);
  }
}

std::vector<std::string> languagesFromEnvironment() {
  const auto environment = ProcessInfo::processInfo().environment();
  const auto variable = [&environment](const char* name) -> std::string_view {
    const auto found = environment.find(name);
    return found == environment.end() ? std::string_view() : std::string_view(found->second);
  };
  std::vector<std::string> languages;
  // Empty entries, as in "ru::en", yield empty names that languageTag rejects.
  for (std::string_view list = variable("LANGUAGE"); !list.empty();) {
    const auto colon = list.find(':');
    appendTag(languages, list.substr(0, colon));
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  // Only the first non-empty variable counts, in this order; a value such as "C" still stops the
  // search but adds no tag.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const auto value = variable(name); !value.empty()) {
      appendTag(languages, value);
      break;
    }
  }
  if (languages.empty()) {
    languages.push_back("en");
  }
  return languages;
}

}  // namespace

std::vector<std::string> Locale::preferredLanguages() {
  {
    // The lock covers only the copy of the override; the environment is read after it is released.
    std::lock_guard lock(overrideMutex);
    if (languagesOverride) {
      return *languagesOverride;
    }
  }
  return languagesFromEnvironment();
}

void Locale::setPreferredLanguages(std::optional<std::vector<std::string>> languages) {
  std::lock_guard lock(overrideMutex);
  languagesOverride = std::move(languages);
}

}  // namespace platform
