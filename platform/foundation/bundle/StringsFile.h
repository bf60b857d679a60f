#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/PlatformExport.h"
#include "platform/swift/Result.h"

namespace platform {

// The key-value tables of ".strings" files, as bundles keep their
// localized texts:
//
//   /* a comment */  // another
//   "key" = "value";
//   plain_key.2 = "line\nbreak \"quoted\" \U00E9";
//
// Keys are quoted or unquoted (letters, digits, "_", "." and "-"); values are
// quoted. Escapes: \n \t \r \" \\ and \UXXXX (a UTF-16 unit; surrogate pairs
// combine); any other escaped character stands for itself. The bytes are
// UTF-8, or UTF-16 when they begin with a byte-order mark. A later duplicate
// key wins. Stateless.
class MORVIK_PLATFORM_EXPORT StringsFile {
public:
  using Table = std::map<std::string, std::string, std::less<>>;

  // The table, or a description of the first fault (with its line), in which
  // case the file as a whole is not a table.
  static Result<Table, std::string> parse(std::string_view bytes);
  // The table as UTF-8 text, one quoted "key" = "value"; line an entry,
  // which `parse` reads back as the same table. Hosts that lay out their
  // bundles at run time write their texts with it.
  static std::string serialize(const Table& table);
};

}  // namespace platform
