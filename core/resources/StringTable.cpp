/*
 * Expands the entry list into two constant arrays of keys and fallbacks, one per enum, indexed by
 * enumerator position. Plain texts are cached in a table of once-flags reached through an atomic
 * pointer; resetForTesting swaps in a fresh table. Format texts are looked up at each call. Both
 * kinds go through tr, which asks the resource bundle and then formats.
 */
#include "core/resources/StringTable.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "core/resources/ResourceBundle.h"
#include "platform/foundation/StringFormat.h"

namespace morvik {
namespace {

constexpr std::string_view kTable = "Localizable";

struct Entry {
  std::string_view key;
  std::string_view fallback;
};

// Entries expand in list order, matching the enumerators, so commonDer, the first, sits at index
// 0.
#define MORVIK_STRING_TABLE_ENTRY(name, key, fallback) Entry{key, fallback},
constexpr std::array kPlainEntries{MORVIK_STRING_TABLE_PLAIN_ENTRIES(MORVIK_STRING_TABLE_ENTRY)};
constexpr std::array kFormatEntries{MORVIK_STRING_TABLE_FORMAT_ENTRIES(MORVIK_STRING_TABLE_ENTRY)};
#undef MORVIK_STRING_TABLE_ENTRY

// The cast gives the right index only because the enumerators keep their default values 0, 1, 2
// and so on.
const Entry& entryOf(StringTable::Plain entry) { return kPlainEntries[static_cast<std::size_t>(entry)]; }
const Entry& entryOf(StringTable::Format entry) { return kFormatEntries[static_cast<std::size_t>(entry)]; }

// Each plain text is computed once, on its first use, then fixed.
struct PlainText {
  std::once_flag once;
  std::string text;
};

using PlainTexts = std::array<PlainText, kPlainEntries.size()>;

// A reset puts a fresh table in place and keeps the old one: references it
// handed out stay valid. Leaked on purpose, like every process-wide value.
std::atomic<PlainTexts*>& currentPlainTexts() {
  static auto* texts = new std::atomic<PlainTexts*>(new PlainTexts());
  return *texts;
}

PlainText& plainTextOf(StringTable::Plain entry) {
  // Acquire pairs with the acq_rel exchange, so a reader that sees a new table sees it fully
  // built.
  return (*currentPlainTexts().load(std::memory_order_acquire))[static_cast<std::size_t>(entry)];
}

}  // namespace

const std::string& StringTable::text(Plain entry) {
  PlainText& plain = plainTextOf(entry);
  // Concurrent first callers wait for one computation; if tr throws, the flag stays unset and the
  // next call tries again.
  std::call_once(plain.once, [&] {
    const Entry& found = entryOf(entry);
    plain.text = tr(kTable, found.key, {}, found.fallback);
  });
  return plain.text;
}

void StringTable::resetForTesting() {
  static auto* retired = new std::vector<std::unique_ptr<PlainTexts>>();
  // A caller that loaded the old table before this exchange still fills it; that text stays in the
  // retired table, and later calls do not see it.
  retired->emplace_back(currentPlainTexts().exchange(new PlainTexts(), std::memory_order_acq_rel));
}

// Each call locks the bundle slot and looks the key up again.
std::string StringTable::text(Format entry, const std::vector<std::string>& arguments) {
  const Entry& found = entryOf(entry);
  return tr(kTable, found.key, arguments, found.fallback);
}

std::string StringTable::tr(std::string_view table, std::string_view key, const std::vector<std::string>& arguments,
                            std::string_view fallback) {
  // The fallback is used when the bundle's Localizable table lacks the key.
  const std::string localized = ResourceBundle::resourcesBundle()->localizedStringForKey(key, fallback, table);
  return platform::stringWithFormat(localized, arguments);
}

std::string StringTable::notWhiteList(std::string_view urlOrHost, std::string_view whiteList) {
  // The URL or host fills the first placeholder and the white list the second.
  return text(Format::logsNotWhiteListValue, {std::string(urlOrHost), std::string(whiteList)});
}

// These read only the compiled arrays, never the bundle, so they show the built-in values rather
// than overrides.
std::string_view StringTable::key(Plain entry) { return entryOf(entry).key; }
std::string_view StringTable::key(Format entry) { return entryOf(entry).key; }
std::string_view StringTable::fallback(Plain entry) { return entryOf(entry).fallback; }

}  // namespace morvik
