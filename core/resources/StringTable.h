#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/resources/StringTableEntries.h"

namespace morvik {

// The SDK's texts and configuration constants (storage keys, header names,
// paths, hosts), each a key of the resource bundle's "Localizable" table with
// a fallback compiled in, so a bundle may override any of them.
//
// Thread-safe: plain texts are computed once, on first use, and stay fixed
// for the life of the process; format texts are looked up at each use.
class StringTable {
public:
  enum class Plain {
#define MORVIK_STRING_TABLE_ENUMERATOR(name, key, fallback) name,
    MORVIK_STRING_TABLE_PLAIN_ENTRIES(MORVIK_STRING_TABLE_ENUMERATOR)
  };
  enum class Format {
    MORVIK_STRING_TABLE_FORMAT_ENTRIES(MORVIK_STRING_TABLE_ENUMERATOR)
#undef MORVIK_STRING_TABLE_ENUMERATOR
  };

  // The text of a plain entry, fixed at its first use.
  static const std::string& text(Plain entry);
  // For tests that run many cases in one process: each plain text is read
  // again at its next use (texts handed out before stay valid). Main thread
  // only, with nothing of the SDK in flight.
  static void resetForTesting();
  // The text of a format entry with its placeholders filled from the arguments.
  static std::string text(Format entry, const std::vector<std::string>& arguments);

  // The one lookup: the bundle's text for the key (the fallback when it has
  // none), then formatted with the arguments, even when there are none.
  static std::string tr(std::string_view table, std::string_view key, const std::vector<std::string>& arguments,
                        std::string_view fallback);

  // "logs.not-white-list-value" with the URL or host and the white list.
  static std::string notWhiteList(std::string_view urlOrHost, std::string_view whiteList);

  // Keys and fallbacks, for tests that check overrides.
  static std::string_view key(Plain entry);
  static std::string_view key(Format entry);
  static std::string_view fallback(Plain entry);
};

}  // namespace morvik
