/*
 * Builds the common FixtureAnswer shapes. Each factory starts from the defaults (status 200, one
 * body piece, no delay) and sets only what its kind needs, so callers can adjust fields
 * afterwards.
 */
#include "tools/https-fixtures/FixtureAnswer.h"

namespace morvik::testing {

FixtureAnswer FixtureAnswer::text(int status, std::string body, std::string contentType) {
  FixtureAnswer answer;
  answer.status = status;
  // Replaces any headers, leaving Content-Type as the only scripted one.
  answer.headers = {{"Content-Type", std::move(contentType)}};
  answer.body = std::move(body);
  return answer;
}

FixtureAnswer FixtureAnswer::json(int status, std::string body) {
  return text(status, std::move(body), "application/json");
}

FixtureAnswer FixtureAnswer::redirect(int status, std::string location) {
  FixtureAnswer answer;
  answer.status = status;
  // No body, so the server sends Content-Length 0.
  answer.headers = {{"Location", std::move(location)}};
  return answer;
}

FixtureAnswer FixtureAnswer::raw(std::string bytes) {
  FixtureAnswer answer;
  answer.kind = Kind::rawBytes;
  answer.rawBytes = std::move(bytes);
  // Set so the server closes the connection once the bytes are written.
  answer.closeAfterAnswer = true;
  return answer;
}

FixtureAnswer FixtureAnswer::closeWithoutAnswer() {
  FixtureAnswer answer;
  answer.kind = Kind::closeWithoutAnswer;
  return answer;
}

}  // namespace morvik::testing
