/*
 * Maps a stand type to its click-stream API key text in the string table; each cloud stand shares
 * the key of its plain counterpart.
 */
#include "analytics/AnalyticsApiKey.h"

#include "core/resources/StringTable.h"

namespace morvik {

const std::string& analyticsApiKey(MVKStandType standType) {
  switch (standType) {
    case MVKStandType::prom:
      // Production leaves the switch and takes the default key at the end, as would any value
      // outside the listed cases.
      break;
    case MVKStandType::ift:
    case MVKStandType::iftCloud:
      return StringTable::text(StringTable::Plain::networkHeadersKeysAnalyticsApiKeyIft);
    case MVKStandType::psi:
    case MVKStandType::psiCloud:
      return StringTable::text(StringTable::Plain::networkHeadersKeysAnalyticsApiKeyPsi);
  }
  return StringTable::text(StringTable::Plain::networkHeadersKeysAnalyticsApiKey);
}

}  // namespace morvik
