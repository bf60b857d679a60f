/*
 * Builds fresh request headers from one LogUidGenerator. LogUid and Process-ID share one generated
 * value, RqUID gets a second one, and all values are lower-cased.
 */
#include "identity/tokens/AppTokenRequestHeaders.h"

#include <string>

#include "core/logging/LogUidGenerator.h"
#include "core/resources/StringTable.h"
#include "platform/swift/String.h"

namespace morvik {

HTTPHeaders appTokenRequestHeaders() {
  using Entry = StringTable::Plain;
  const LogUidGenerator identifiers;
  // generate is called once for the two shared headers and again below, so RqUID always differs
  // from them.
  const std::string logUid = platform::lowercased(identifiers.generate());
  return {
      {StringTable::text(Entry::networkHeadersKeysLogUid), logUid},
      {StringTable::text(Entry::networkHeadersKeysRqUid), platform::lowercased(identifiers.generate())},
      {StringTable::text(Entry::networkHeadersKeysProcessId), logUid},
      {StringTable::text(Entry::networkHeadersKeysAccept), "application/json"},
      {StringTable::text(Entry::networkHeadersKeysContentType), "application/json"},
  };
}

}  // namespace morvik
