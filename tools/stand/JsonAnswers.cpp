/*
 * Shared JSON helpers of the stand's servers: jsonText serialises, jsonAnswer and errorAnswer wrap
 * the text as a FixtureAnswer, and jsonObjectBody and hasString check request bodies.
 */
#include "tools/stand/JsonAnswers.h"

namespace morvik::stand {

std::string jsonText(const nlohmann::json& document) {
  return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

testing::FixtureAnswer jsonAnswer(int status, const nlohmann::json& document) {
  return testing::FixtureAnswer::json(status, jsonText(document));
}

testing::FixtureAnswer errorAnswer(int status, const std::string& code, const std::string& description) {
  return jsonAnswer(status, {{"httpCode", status}, {"code", code}, {"description", description}});
}

std::optional<nlohmann::json> jsonObjectBody(const testing::RecordedRequest& request) {
  // A body that does not parse, is empty, or is an array or scalar is not an object, so each of
  // these gives nullopt.
  nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
  if (!body.is_object()) {
    return std::nullopt;
  }
  return body;
}

bool hasString(const nlohmann::json& object, const char* key, bool nonEmpty) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() && !(nonEmpty && found->get_ref<const std::string&>().empty());
}

}  // namespace morvik::stand
