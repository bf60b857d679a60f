#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "cabinet/model/PersonalCabinetModel.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/json/JSONDecoder.h"
#include "platform/foundation/json/Json.h"

namespace morvik::testing {

// The bytes of the fixture document fixtures/cabinet/documents/<name>.json.
platform::Data cabinetFixture(const std::string& name);
// The same document as text.
std::string cabinetFixtureText(const std::string& name);

// The text of the fixture payload fixtures/cabinet/payloads/<name>.json.
std::string cabinetFixturePayload(const std::string& name);

// Decodes as the network layer does: from the bytes, with a JSON decoder.
template <typename Model>
platform::Result<Model, platform::DecodingError> decodeCabinetJson(const platform::Json& json) {
  return platform::JSONDecoder().decode<Model>(json);
}

// The record `json` decodes to; a failure fails the test and gives the
// record built without values.
template <typename Model>
Model cabinetModel(const platform::Json& json) {
  auto decoded = decodeCabinetJson<Model>(json);
  EXPECT_TRUE(decoded) << json.dump();
  return decoded ? std::move(decoded).value() : Model{};
}

}  // namespace morvik::testing
