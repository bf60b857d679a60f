#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The user's language preferences, most preferred first, as language tags
// ("ru-RU", "en"). Unless set, they come from the environment: the
// colon-separated LANGUAGE list, then LC_ALL, LC_MESSAGES or LANG, with POSIX
// names ("ru_RU.UTF-8") turned into tags; "C" and "POSIX" count as unset, and
// nothing at all gives "en". Thread-safe.
class Locale {
public:
  static std::vector<std::string> preferredLanguages();

  // Replaces the environment's list until called with nullopt.
  static void setPreferredLanguages(std::optional<std::vector<std::string>> languages);
};

}  // namespace platform
