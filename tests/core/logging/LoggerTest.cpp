/*
 * Pins the exact text of the logger's framed blocks for requests, responses, errors and deeplinks.
 * It also checks that logging writes nothing to standard output until a diagnostic sink is set,
 * and then hands that sink the same text. Each block opens and closes with one frame line, and
 * absent parts print as None, [:] or nil.
 */
#include "core/logging/Logger.h"

#include <gtest/gtest.h>

#include "core/logging/Diagnostics.h"
#include "tests/support/StandardOutputCapture.h"

namespace morvik {
namespace {

// Every expected block sits between two copies of this line, joined to its content by newlines.
const std::string kFrame(64, '-');

// Dereferences without a check, so only well-formed literals may be passed.
platform::URL url(std::string_view text) { return *platform::URL::fromString(text); }

TEST(LoggerTest, RequestBlockOfAGetWithoutBody) {
  platform::URLRequest request(url("https://id.example/mobile/config.json"));
  request.setValue("application/json", "Content-Type");

  // A request with no method set is logged as GET, and its missing body as None.
  EXPECT_EQ(Logger::requestBlock(request), kFrame +
                                               "\n🆔🌐⏱ Request in progress"
                                               "\n\tURL: https://id.example/mobile/config.json"
                                               "\n\tHTTP Headers: [\"Content-Type\": \"application/json\"]"
                                               "\n\tHTTP Method: GET"
                                               "\n\tHTTP Body: None\n" +
                                               kFrame);
}

TEST(LoggerTest, JsonBodiesArePrettyWithSlashesUnescaped) {
  platform::URLRequest request(url("https://pc.example/load"));
  request.setHTTPMethod("POST");
  request.setHTTPBody(platform::Data::fromString(R"({"url":"https:\/\/pc.example\/w\/1"})"));

  // The body's escaped slashes come out plain, and the JSON is reprinted with two-space
  // indentation and a space on each side of the colon.
  EXPECT_NE(Logger::requestBlock(request).find("\n\tHTTP Body: {\n  \"url\" : \"https://pc.example/w/1\"\n}\n"),
            std::string::npos)
      << Logger::requestBlock(request);
  // A request with no header fields prints them as the empty map [:].
  EXPECT_NE(Logger::requestBlock(platform::URLRequest(url("https://h.example"))).find("\n\tHTTP Headers: [:]\n"),
            std::string::npos);
}

TEST(LoggerTest, ResponseAndErrorBlocks) {
  const platform::URL address = url("https://id.example/x");
  const platform::HTTPURLResponse response(address, 500, platform::HTTPHeaderFields::Fields{});

  // Even with body bytes passed in, the expected block shows Body: None next to the status code.
  EXPECT_EQ(Logger::responseBlock(address, &response, platform::Data::fromString("<html>down</html>")),
            kFrame + "\n🆔🌐✅ Request completed\n\tURL: https://id.example/x\n\tHTTP Status Code: 500\n\tBody: None\n" +
                kFrame);
  // With no URL, no response and no body, each field prints None.
  EXPECT_EQ(Logger::responseBlock(std::nullopt, nullptr, std::nullopt),
            kFrame + "\n🆔🌐✅ Request completed\n\tURL: None\n\tHTTP Status Code: None\n\tBody: None\n" + kFrame);
  // The error line shows the localized description, not the error's domain or code.
  EXPECT_EQ(
      Logger::errorBlock(address, platform::NSError("NSURLErrorDomain", -1004,
                                                    {{platform::NSLocalizedDescriptionKey, "Could not connect"}})),
      kFrame + "\n🆔🌐🚧 Error while executing request\n\tURL: https://id.example/x\n\tError: Could not connect\n" +
          kFrame);
}

TEST(LoggerTest, DeeplinkBlockListsQueryItems) {
  EXPECT_EQ(Logger::deeplinkBlock(url("partner://callback")),
            kFrame + "\n🆔🔗✅ Deeplink handled\n\tURL: partner://callback\n\tQueryItems: [:]\n" + kFrame);
  // The name repeated in the query keeps its last value, 2. A name without a value prints nil, and
  // present values are wrapped as Optional(...).
  EXPECT_NE(Logger::deeplinkBlock(url("partner://cb?code=1&state&code=2"))
                .find("QueryItems: [\"code\": Optional(\"2\"), \"state\": nil]"),
            std::string::npos);
}

TEST(LoggerTest, BlocksHoldingSecretsReachNoOutputUnlessAHostAsksForThem) {
  platform::URLRequest request(url("https://id.example/token-exchange"));
  request.setValue("Bearer secret-app-token", "Authorization");
  {
    // With no sink set, neither a request carrying an Authorization field nor a deeplink carrying
    // codes writes to standard output.
    testing::StandardOutputCapture output;
    Logger::logRequest(request);
    Logger::logDeeplink(url("partner://cb?code=secret-code&app_token=secret-token"));
    EXPECT_EQ(output.text(), "");
  }

  std::vector<std::string> shown;
  // The lambda writes into a local vector, so the sink is cleared right after the call and cannot
  // write into it once it is gone.
  setDiagnosticSink([&](std::string_view text) { shown.emplace_back(text); });
  Logger::logRequest(request);
  setDiagnosticSink({});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front(), Logger::requestBlock(request));
}

}  // namespace
}  // namespace morvik
