/*
 * Drives the network client against the stand's HTTPS fixture server and checks how each kind of
 * answer maps to a result. The cases cover the success range, decoding failures, client and
 * backend errors, transport faults, the body-size cap, missing base links and released clients.
 * Each send goes through a CompletionRecord. waitFor pumps the virtual clock until the completion
 * has run and then runs whatever is ready, so the tests can assert it ran exactly once and on the
 * main thread. Rows share one client and rebind the server's /greeting answer before each send.
 */
#include "core/network/NetworkClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/foundation/json/KeyedReader.h"
#include "platform/foundation/urlsession/URLError.h"
#include "platform/foundation/urlsession/URLSessionTestHooks.h"
#include "tests/core/network/NetworkTesting.h"
#include "tests/support/DiagnosticCapture.h"
#include "tests/support/StandNetworkTest.h"

namespace morvik {
namespace {

using testing::CompletionRecord;
using testing::FixtureAnswer;
// A minimal decodable model with one required string. Extra keys in a body do not stop it
// decoding, as the first row shows.
struct Greeting {
  std::string text;

  static platform::Result<Greeting, platform::DecodingError> decode(const platform::Decoder& decoder) {
    platform::KeyedReader reader(decoder);
    Greeting greeting{.text = reader.required<std::string>("text")};
    // Hands the filled greeting to the reader, whose result returns either it or the decoding
    // error met while reading text.
    return std::move(reader).result(std::move(greeting));
  }
  friend bool operator==(const Greeting&, const Greeting&) = default;
};

using Outcome = platform::Result<Greeting, NetworkRequestError>;

// Lets gtest print an outcome as success(text), or as the error's description, when a comparison
// fails.
void PrintTo(const Outcome& outcome, std::ostream* out) {
  *out << (outcome ? "success(" + outcome.value().text + ")" : outcome.error().description());
}

// GET "/greeting" on the stand's identity server, silent for at most a third of a second.
class GreetingRequest final : public RequestModelProtocol {
public:
  std::string path() const override { return "/greeting"; }
  // The stalled-server row relies on this time-out to end as an internet connection error.
  double timeout() const override { return 0.3; }
};

// A request whose own link was missing.
class LinklessRequest final : public RequestModelProtocol {
public:
  // With no base link there is nothing to build a URL from, so the client must fail without
  // sending.
  std::optional<platform::URL> baseUrl() const override { return std::nullopt; }
  std::string path() const override { return "/greeting"; }
};

FixtureAnswer stalled() {
  FixtureAnswer answer = FixtureAnswer::json(200, "{}");
  // Zero sends the status and header fields and then no body bytes, holding the connection open.
  answer.stallAfterBodyBytes = 0;
  return answer;
}

class NetworkClientTest : public testing::StandNetworkTest {
protected:
  template <typename Response>
  std::shared_ptr<CompletionRecord<Response>> send(const RequestModelProtocol& model,
                                                   const std::shared_ptr<NetworkClient>& client) {
    // Must be made with make_shared, because completion() calls shared_from_this so that a late
    // completion still finds the record.
    auto record = std::make_shared<CompletionRecord<Response>>();
    client->send<Response>(model, record->completion());
    return record;
  }

  // A loopback port where nothing listens.
  static std::uint16_t closedPort() {
    // The server returned by start is a temporary, dropped at the end of this statement. The port
    // it held is therefore free and closed by the time it is returned.
    testing::TestPki pki({"closed.stand.test"});
    return testing::HttpsFixtureServer::start(pki.shippedLeaf())->port();
  }
};

TEST_F(NetworkClientTest, EachAnswerCompletesOnceOnMainWithItsResult) {
  const ErrorModel serverError{.httpCode = 500, .code = "E1", .description = "down"};
  // Each row pairs an answer with its outcome. 200 to 299 succeed. 400, 401 and 403 become
  // invalidRequest. 300, 402, 404 and 500 with an object body become backend errors. A failing
  // status without an object body becomes unknown, and a stalled body becomes
  // internetConnectionError. A backend error's httpCode comes from the body, not from the status,
  // so the 402 row expects it empty.
  const struct {
    const char* name;
    FixtureAnswer answer;
    Outcome expected;
  } rows[] = {
      {"a good body", FixtureAnswer::json(200, R"({"text":"hi","extra":1})"), Outcome::success({"hi"})},
      {"299 is a success", FixtureAnswer::json(299, R"({"text":"edge"})"), Outcome::success({"edge"})},
      {"a body of the wrong shape", FixtureAnswer::json(200, R"({"text":1})"),
       Outcome::failure(NetworkRequestError::decodingFailed())},
      {"an empty body for a model with fields", FixtureAnswer::json(200, ""),
       Outcome::failure(NetworkRequestError::decodingFailed())},
      {"a body that is not JSON", FixtureAnswer::text(200, "<html></html>", "text/html"),
       Outcome::failure(NetworkRequestError::decodingFailed())},
      {"400", FixtureAnswer::json(400, R"({"code":"X"})"), Outcome::failure(NetworkRequestError::invalidRequest())},
      {"401", FixtureAnswer::json(401, ""), Outcome::failure(NetworkRequestError::invalidRequest())},
      {"403", FixtureAnswer::text(403, "forbidden"), Outcome::failure(NetworkRequestError::invalidRequest())},
      {"402 with an error body", FixtureAnswer::json(402, R"({"code":"X","description":"Y"})"),
       Outcome::failure(
           NetworkRequestError::backendError({.httpCode = std::nullopt, .code = "X", .description = "Y"}))},
      {"404 with an empty error object", FixtureAnswer::json(404, "{}"),
       Outcome::failure(NetworkRequestError::backendError({}))},
      {"300 is not a success", FixtureAnswer::json(300, R"({"code":"M"})"),
       Outcome::failure(
           NetworkRequestError::backendError({.httpCode = std::nullopt, .code = "M", .description = std::nullopt}))},
      {"500 with an error body", FixtureAnswer::json(500, R"({"httpCode":500,"code":"E1","description":"down"})"),
       Outcome::failure(NetworkRequestError::backendError(serverError))},
      {"500 without an error body", FixtureAnswer::text(500, "oops"), Outcome::failure(NetworkRequestError::unknown())},
      {"500 with a JSON array", FixtureAnswer::json(500, "[]"), Outcome::failure(NetworkRequestError::unknown())},
      {"a stalled server", stalled(), Outcome::failure(NetworkRequestError::internetConnectionError())},
  };
  // One client serves every row, so each row also shows that the client stays usable after the
  // previous kind of failure.
  const auto client = NetworkClient::make();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Rebinds the path before each send, so each row sees only its own answer.
    server().answer("/greeting", row.answer);
    const auto record = send<Greeting>(GreetingRequest(), client);
    record->waitFor(clock);

    EXPECT_EQ(record->calls, 1);
    EXPECT_TRUE(record->onMain);
    EXPECT_EQ(record->result, row.expected);
    // Only a transport failure hands over an NSError. Every other row must carry the HTTP response
    // with the status the fixture sent.
    const bool transportFailed = row.expected == Outcome::failure(NetworkRequestError::internetConnectionError());
    EXPECT_EQ(record->error.has_value(), transportFailed);
    if (!transportFailed) {
      ASSERT_NE(record->response, nullptr);
      EXPECT_EQ(record->response->statusCode(), row.answer.status);
    }
  }
}

TEST_F(NetworkClientTest, ARefusedConnectionIsAnInternetConnectionError) {
  // Points the identity host at a closed port. The connect error code is handed over next to the
  // mapped result, and no response is.
  platform::URLSessionTestHooks::mapHost(kIdentityHost, closedPort());
  const auto client = NetworkClient::make();
  const auto record = send<Greeting>(GreetingRequest(), client);
  record->waitFor(clock);

  EXPECT_EQ(record->calls, 1);
  EXPECT_TRUE(record->onMain);
  EXPECT_EQ(record->result, Outcome::failure(NetworkRequestError::internetConnectionError()));
  ASSERT_TRUE(record->error);
  EXPECT_EQ(record->error->code(), platform::NSURLErrorCannotConnectToHost);
  EXPECT_EQ(record->response, nullptr);
}

TEST_F(NetworkClientTest, AnEmptyResponseTakesAnEmptyBodyOrAnyJson) {
  using Empty = platform::Result<EmptyResponse, NetworkRequestError>;
  // An EmptyResponse takes a zero-length body or any JSON, even an array on 201. Plain text that
  // is not JSON fails to decode.
  const struct {
    FixtureAnswer answer;
    Empty expected;
  } rows[] = {
      {FixtureAnswer::json(204, ""), Empty::success({})},
      {FixtureAnswer::json(200, ""), Empty::success({})},
      {FixtureAnswer::json(200, "{}"), Empty::success({})},
      {FixtureAnswer::json(201, R"([1,2])"), Empty::success({})},
      {FixtureAnswer::text(200, "done"), Empty::failure(NetworkRequestError::decodingFailed())},
  };
  const auto client = NetworkClient::make();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.answer.status);
    server().answer("/greeting", row.answer);
    const auto record = send<EmptyResponse>(GreetingRequest(), client);
    record->waitFor(clock);
    EXPECT_EQ(record->calls, 1);
    EXPECT_EQ(record->result, row.expected);
  }
}

TEST_F(NetworkClientTest, RawBytesAreHandedOverAsTheyCame) {
  // The explicit length of 10 keeps the bytes after the embedded zero, which a C-string
  // constructor would drop. The test then checks that they arrive unchanged.
  const std::string bytes("\x89PNG\r\n\x1a\n\0\x01", 10);
  server().answer("/greeting", FixtureAnswer::text(200, bytes, "image/png"));
  const auto client = NetworkClient::make();
  const auto record = send<platform::Data>(GreetingRequest(), client);
  record->waitFor(clock);
  // Requires both a result and a success before reading the value.
  ASSERT_TRUE(record->result && *record->result);
  EXPECT_EQ(record->result->value(), platform::Data::fromString(bytes));
}

TEST_F(NetworkClientTest, ABodyLongerThanTheCapFailsWhateverItsStatusAndIsReadNoFurther) {
  // The rows probe the boundary. Exactly cap bytes are accepted. One byte more fails with
  // responseTooLarge, even under a 500 whose status would otherwise decide the error.
  const std::size_t cap = NetworkClient::kMaximumBodyLength;
  const struct {
    int status;
    std::size_t length;
    bool accepted;
  } rows[] = {{200, cap, true}, {200, cap + 1, false}, {500, cap + 1, false}};
  const auto client = NetworkClient::make();
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.status) + " with " + std::to_string(row.length) + " bytes");
    // A longer answer announces more and then falls silent: only a reader
    // that stops at the cap ever completes it.
    auto answer = FixtureAnswer::text(row.status, std::string(row.accepted ? row.length : 2 * cap, 'x'));
    // A refused row offers twice the cap but stalls after cap + 1 bytes, so the request completes
    // in time only if the client stops reading once the cap is passed.
    if (!row.accepted) {
      answer.stallAfterBodyBytes = row.length;
    }
    server().answer("/greeting", answer);
    const auto record = send<platform::Data>(GreetingRequest(), client);
    record->waitFor(clock);

    ASSERT_TRUE(record->result);
    if (row.accepted) {
      ASSERT_TRUE(*record->result);
      EXPECT_EQ(record->result->value().count(), row.length);
    } else {
      EXPECT_EQ(
          *record->result,
          (platform::Result<platform::Data, NetworkRequestError>::failure(NetworkRequestError::responseTooLarge())));
    }
  }
}

TEST_F(NetworkClientTest, ARequestWithoutABaseIsNotSentAndCompletesLaterWithInvalidRequest) {
  const auto client = NetworkClient::make();
  // The completion must not run inside send, even though the failure is known at once. It arrives
  // later, from the main loop.
  const auto record = send<Greeting>(LinklessRequest(), client);
  EXPECT_EQ(record->calls, 0);  // never inside the call
  record->waitFor(clock);

  EXPECT_EQ(record->calls, 1);
  EXPECT_TRUE(record->onMain);
  EXPECT_EQ(record->result, Outcome::failure(NetworkRequestError::invalidRequest()));
  EXPECT_EQ(record->response, nullptr);
  // Nothing went out, so there is no response and no transport error, only the mapped
  // invalidRequest.
  EXPECT_FALSE(record->error);
  EXPECT_TRUE(server().requests().empty());
}

TEST_F(NetworkClientTest, AnAnswerForAReleasedClientCompletesWithUnknown) {
  server().answer("/greeting", FixtureAnswer::json(200, R"({"text":"late"})"));
  auto client = NetworkClient::make();
  const auto record = send<Greeting>(GreetingRequest(), client);
  // Drops the client's last owner before the answer arrives. The request still completes once,
  // with unknown, and still hands over the received 200 response.
  client.reset();
  record->waitFor(clock);

  EXPECT_EQ(record->calls, 1);
  EXPECT_EQ(record->result, Outcome::failure(NetworkRequestError::unknown()));
  ASSERT_NE(record->response, nullptr);
  EXPECT_EQ(record->response->statusCode(), 200);
}

TEST_F(NetworkClientTest, ADecodingFailureSaysWhatDidNotFit) {
  const auto client = NetworkClient::make();
  // Each body shows one kind of decoding failure: a wrong type, null for a required string, a
  // missing key, and text that is not JSON. Only the start of each message is compared.
  const struct {
    std::string body;
    std::string expected;
  } rows[] = {
      {R"({"text":1})", "🆔🌐❌ Type mismatch for type String in JSON: "},
      {R"({"text":null})", "🆔🌐❌ Could not find type String in JSON: "},
      {R"({})", "🆔🌐❌ Could not find key text in JSON: "},
      {R"(not json)", "🆔🌐❌ Data found to be corrupted in JSON: "},
  };
  for (const auto& row : rows) {
    server().answer("/greeting", FixtureAnswer::json(200, row.body));
    // A fresh capture for each row, so only this row's diagnostics are counted.
    testing::DiagnosticCapture capture;
    send<Greeting>(GreetingRequest(), client)->waitFor(clock);
    std::vector<std::string> texts = capture.texts();
    // Keeps only texts with the failure prefix and requires exactly one per failed decode.
    std::erase_if(texts, [](const std::string& text) { return !text.starts_with("🆔🌐❌"); });
    ASSERT_EQ(texts.size(), 1U) << row.body;
    EXPECT_TRUE(texts.front().starts_with(row.expected)) << texts.front();
  }
}

}  // namespace
}  // namespace morvik
