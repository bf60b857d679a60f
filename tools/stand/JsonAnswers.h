#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tools/https-fixtures/FixtureAnswer.h"
#include "tools/https-fixtures/RecordedRequest.h"

namespace morvik::stand {

// The JSON the stand's servers read and write.

// Compact JSON text; text that is not UTF-8 (echoed from a request) is
// replaced, never thrown on.
std::string jsonText(const nlohmann::json& document);

// `document` as an application/json answer.
testing::FixtureAnswer jsonAnswer(int status, const nlohmann::json& document);

// An error in the identity server's form, which the SDK reads as its error
// model: {"httpCode": status, "code": code, "description": description}.
testing::FixtureAnswer errorAnswer(int status, const std::string& code, const std::string& description);

// The request's body when it is a JSON object.
std::optional<nlohmann::json> jsonObjectBody(const testing::RecordedRequest& request);

// True when `object` holds a string under `key` (a non-empty one when `nonEmpty`).
bool hasString(const nlohmann::json& object, const char* key, bool nonEmpty = false);

}  // namespace morvik::stand
