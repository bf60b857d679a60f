#pragma once

#include <string>

#include "cabinet/model/PersonalCabinetModel.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/json/JSONDecoder.h"
#include "platform/foundation/json/Json.h"

namespace morvik::testing {

// The bytes of the fixture document tests/cabinet/fixtures/documents/<name>.json.
platform::Data cabinetFixture(const std::string& name);

// The text of the fixture payload tests/cabinet/fixtures/payloads/<name>.json.
std::string cabinetFixturePayload(const std::string& name);

// Decodes as the network layer does: from the bytes, with a JSON decoder.
template <typename Model>
platform::Result<Model, platform::DecodingError> decodeCabinetJson(const platform::Json& json) {
  return platform::JSONDecoder().decode<Model>(json);
}

}  // namespace morvik::testing
