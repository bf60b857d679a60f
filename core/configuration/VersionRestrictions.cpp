/*
 * Writes the version restrictions as a JSON object for the remote configuration.
 */
#include "core/configuration/VersionRestrictions.h"

#include <utility>

#include "core/configuration/RemoteConfigKeys.h"
#include "platform/foundation/json/KeyedWriter.h"

namespace morvik {

namespace keys = remote_config_keys;

// setIfPresent is used for each optional field; the reader leaves a field nil when its key is
// missing.
platform::Json VersionRestrictions::encode(platform::Encoder& encoder) const {
  platform::KeyedWriter writer(encoder);
  writer.setIfPresent(keys::currentVersion, current);
  writer.setIfPresent(keys::warningVersion, warning);
  writer.setIfPresent(keys::criticalVersions, criticalList);
  return std::move(writer).json();
}

}  // namespace morvik
