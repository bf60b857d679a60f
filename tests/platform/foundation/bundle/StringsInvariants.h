#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/bundle/StringsFile.h"

namespace platform::testing {

// What must hold for any bytes given as a ".strings" table: a table that
// parses is written out and read back as the same table. The first broken
// promise, or "" when all hold. Shared by the fuzz target and the corpus
// replay.
inline std::string brokenStringsInvariant(std::string_view bytes) {
  const auto table = StringsFile::parse(bytes);
  if (!table) return "";
  const auto again = StringsFile::parse(StringsFile::serialize(table.value()));
  if (!again) return "a written table did not parse: " + again.error();
  if (again.value() != table.value()) return "a written table read back as another table";
  return "";
}

}  // namespace platform::testing
