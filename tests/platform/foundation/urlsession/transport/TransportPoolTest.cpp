/*
 * Tests the worker pool on its own, with no main loop. Each case starts a TransportTransfer on the
 * fixture's pool against a loopback TLS server and blocks on a std::future that the completion
 * callback fulfils from a worker thread. The default trust callback accepts at once and counts
 * each question. Cases check what is sent and received, connection reuse, trust verdicts, the
 * mapping of failures to URL errors, silence-based timeouts and cancellation in each waiting
 * state.
 */
#include "platform/foundation/urlsession/URLError.h"
#include "platform/foundation/urlsession/URLSessionTestHooks.h"
#include "platform/foundation/urlsession/transport/TransportPool.h"
#include "tests/support/LoopbackNetwork.h"
#include "tests/support/OSLogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

namespace platform::transport {
namespace {

using morvik::testing::FixtureAnswer;
using morvik::testing::LoopbackNetwork;
using namespace std::chrono_literals;

constexpr const char* kHost = LoopbackNetwork::kIdentityHost;

class TransportPoolTest : public ::testing::Test {
protected:
  // Builds a request for path on the identity host with the timeout in seconds; other fields keep
  // their defaults.
  static TransportRequest request(const std::string& path, TimeInterval timeout = 5) {
    TransportRequest request;
    request.url = LoopbackNetwork::url(kHost, path);
    request.host = kHost;
    request.timeout = timeout;
    return request;
  }

  // Starts `request` and hands back its transfer and its outcome to come;
  // `verdict` settles each trust question (accepting by default).
  std::pair<std::shared_ptr<TransportTransfer>, std::future<TransportResult>> start(
      TransportRequest request, TrustQuestion question = nullptr) {
    // Shared because std::promise is move-only while the completion lambda must be copyable, and
    // the completion may run after this call returns.
    auto promise = std::make_shared<std::promise<TransportResult>>();
    // A plain future is enough, as each test reads an outcome once.
    auto future = promise->get_future();
    if (!question) {
      question = [this](const SecTrustRef&, std::function<void(TrustVerdict)> answer) {
        // Atomic, since the question may be asked on a worker thread.
        ++trustQuestions_;
        answer(TrustVerdict::accept);
      };
    }
    auto transfer = std::make_shared<TransportTransfer>(
        std::move(request), std::move(question),
        [promise](TransportResult result) { promise->set_value(std::move(result)); });
    pool_.start(transfer);
    return {transfer, std::move(future)};
  }

  TransportResult perform(TransportRequest request, TrustQuestion question = nullptr) {
    // Blocking here is fine because the pool works on its own threads.
    return start(std::move(request), std::move(question)).second.get();
  }

  // Zero stands for success, matching the 0 rows of the verdict table.
  static long errorCode(const TransportResult& result) { return result.isFailure() ? result.error().code() : 0; }

  LoopbackNetwork network_;
  // Declared after network_, so the pool is destroyed first, while the server still exists.
  TransportPool pool_;
  std::atomic<int> trustQuestions_{0};
};

TEST_F(TransportPoolTest, SendsExactlyTheMethodHeadersAndBodyGiven) {
  // The explicit length keeps the embedded NUL, so the body check shows the bytes past it are
  // sent.
  const std::string bodyWithNul("{\"a\":\0\"b\"}", 10);
  const struct {
    const char* method;
    std::optional<std::string> body;
  } cases[] = {{"GET", std::nullopt}, {"GET", "{\"session\":1}"}, {"POST", bodyWithNul}, {"POST", ""},
               {"PUT", "x"}, {"DELETE", std::nullopt}, {"PATCH", "patch"}};
  network_.server().answer("/echo", FixtureAnswer::json(200, "{}"));
  for (const auto& row : cases) {
    TransportRequest sent = request("/echo?q=1");
    sent.method = row.method;
    // The empty LogUid must arrive empty and directly before X-Second, as given.
    sent.headers = {{"LogUid", ""}, {"X-Second", "two"}, {"Content-Type", "application/json"}};
    if (row.body) {
      sent.body = Data::fromString(*row.body);
    }
    const TransportResult result = perform(sent);
    ASSERT_TRUE(result.isSuccess()) << row.method << " " << result.error().localizedDescription();

    const auto received = network_.server().requests().back();
    EXPECT_EQ(received.method, row.method);
    EXPECT_EQ(received.target, "/echo?q=1");
    EXPECT_EQ(received.serverName, kHost);
    EXPECT_EQ(received.body, row.body.value_or("")) << row.method;
    EXPECT_EQ(received.header("LogUid"), "") << row.method;
    EXPECT_EQ(received.header("Host"), kHost);
    EXPECT_EQ(received.header("Content-Type"), "application/json");
    // No Expect header may appear, so a body is never held back for a 100 Continue.
    EXPECT_EQ(received.header("Expect"), std::nullopt);
    const auto logUid = std::ranges::find(received.headers, std::pair<std::string, std::string>{"LogUid", ""});
    ASSERT_NE(logUid, received.headers.end());
    EXPECT_EQ(*std::next(logUid), (std::pair<std::string, std::string>{"X-Second", "two"}));
  }
}

// A body with no Content-Type must go out without one.
TEST_F(TransportPoolTest, NoContentTypeIsAddedToABody) {
  network_.server().answer("/echo", FixtureAnswer::json(200, "{}"));
  TransportRequest sent = request("/echo");
  sent.method = "POST";
  sent.body = Data::fromString("a=b");
  ASSERT_TRUE(perform(sent).isSuccess());
  EXPECT_EQ(network_.server().requests().back().header("Content-Type"), std::nullopt);
}

// Fields whose value or name holds a CR, LF, space or NUL must be dropped with one log entry each.
// The request must still succeed, with X-Good alone arriving.
TEST_F(TransportPoolTest, HeadersThatCouldInjectOthersAreRefused) {
  network_.server().answer("/echo", FixtureAnswer::json(200, "{}"));
  TransportRequest sent = request("/echo");
  sent.headers = {{"X-Good", "1"}, {"X-Evil", "a\r\nX-Injected: yes"}, {"X-Bad\nName", "v"}, {"X Space", "v"},
                  {"X-Nul", std::string("a\0b", 3)}};
  morvik::testing::OSLogCapture log;
  ASSERT_TRUE(perform(sent).isSuccess());
  EXPECT_EQ(log.entries().size(), 4U);
  const auto received = network_.server().requests().back();
  EXPECT_EQ(received.header("X-Good"), "1");
  for (const char* name : {"X-Evil", "X-Injected", "X-Bad", "Name", "X Space", "X-Nul"}) {
    EXPECT_EQ(received.header(name), std::nullopt) << name;
  }
}

// Status 201 and an added header must come back as the server sent them.
TEST_F(TransportPoolTest, DeliversStatusHeadersAndBody) {
  auto answer = FixtureAnswer::json(201, "{\"ok\":true}");
  answer.headers.emplace_back("X-Trace", "t1");
  network_.server().answer("/a", answer);

  const TransportResult result = perform(request("/a"));
  ASSERT_TRUE(result.isSuccess());
  EXPECT_EQ(result->statusCode, 201);
  EXPECT_EQ(result->body, Data::fromString("{\"ok\":true}"));
  EXPECT_NE(std::ranges::find(result->headers, std::pair<std::string, std::string>{"X-Trace", "t1"}),
            result->headers.end());
}

// Redirects are delivered, not followed: the 307's Location comes back resolved, the server sees
// one request, and a 302 with no Location has no target.
TEST_F(TransportPoolTest, RedirectsComeBackWithTheirResolvedTarget) {
  network_.server().answer("/start", FixtureAnswer::redirect(307, "/next?x=1"));
  network_.server().answer("/bare", FixtureAnswer::raw("HTTP/1.1 302 Found\r\nContent-Length: 0\r\n\r\n"));

  const TransportResult redirect = perform(request("/start"));
  ASSERT_TRUE(redirect.isSuccess());
  EXPECT_EQ(redirect->statusCode, 307);
  EXPECT_EQ(redirect->redirectURL, LoopbackNetwork::url(kHost, "/next?x=1"));
  EXPECT_EQ(network_.server().requests().size(), 1U);

  const TransportResult withoutLocation = perform(request("/bare"));
  ASSERT_TRUE(withoutLocation.isSuccess());
  EXPECT_EQ(withoutLocation->statusCode, 302);
  EXPECT_EQ(withoutLocation->redirectURL, std::nullopt);
}

// Requests in sequence share one connection, so trust is asked once.
TEST_F(TransportPoolTest, ASeriesOfRequestsToAHostSharesOneVerifiedConnection) {
  network_.server().answer("/a", FixtureAnswer::json(200, "{}"));
  for (int index = 0; index < 3; ++index) {
    ASSERT_TRUE(perform(request("/a")).isSuccess());
  }
  EXPECT_EQ(network_.server().connectionCount(), 1U);
  EXPECT_EQ(trustQuestions_, 1);
}

// A server that closes after each answer forces three connections, and each must ask the trust
// question again.
TEST_F(TransportPoolTest, EveryNewConnectionIsPutToTheOwnerWithoutSessionResumption) {
  auto closing = FixtureAnswer::json(200, "{}");
  closing.closeAfterAnswer = true;
  network_.server().answer("/a", closing);
  for (int index = 0; index < 3; ++index) {
    ASSERT_TRUE(perform(request("/a")).isSuccess());
  }
  EXPECT_EQ(network_.server().connectionCount(), 3U);
  EXPECT_EQ(trustQuestions_, 3);
}

TEST_F(TransportPoolTest, TheVerdictDecidesTheHandshake) {
  // A certificate from the pki's system root, under a mapped name, passes default evaluation; the
  // identity host's, chained to a root the test ships, does not.
  network_.server().addIdentity("system.stand.test",
                                network_.pki().systemRoot().issueServerCertificate({"system.stand.test"}));
  platform::URLSessionTestHooks::mapHost("system.stand.test", network_.server().port());
  network_.server().answer("/a", FixtureAnswer::json(200, "{}"));
  const struct {
    const char* name;
    const char* host;
    TrustVerdict verdict;
    long expectedError;  // 0: success
  } cases[] = {
      {"accepted", kHost, TrustVerdict::accept, 0},
      {"default handling, system root", "system.stand.test", TrustVerdict::evaluateByDefault, 0},
      {"default handling, shipped root only", kHost, TrustVerdict::evaluateByDefault,
       NSURLErrorServerCertificateUntrusted},
      {"cancelled", kHost, TrustVerdict::cancel, NSURLErrorCancelled},
  };
  for (const auto& row : cases) {
    // A reused connection would skip the question under test.
    TransportPool pool;  // a fresh connection for every row
    TransportRequest sent = request("/a");
    sent.url = LoopbackNetwork::url(row.host, "/a");
    sent.host = row.host;
    // The transfer is built by hand because start always uses pool_.
    auto promise = std::make_shared<std::promise<TransportResult>>();
    auto transfer = std::make_shared<TransportTransfer>(
        sent, [verdict = row.verdict](const SecTrustRef&, auto answer) { answer(verdict); },
        [promise](TransportResult result) { promise->set_value(std::move(result)); });
    pool.start(transfer);
    EXPECT_EQ(errorCode(promise->get_future().get()), row.expectedError) << row.name;
  }
}

// The verdict comes 50 ms later from another thread, and only the first of its two answers may
// count.
TEST_F(TransportPoolTest, TheHandshakeWaitsForAnAnswerFromAnotherThread) {
  network_.server().answer("/a", FixtureAnswer::json(200, "{}"));
  std::thread answering;
  const TransportResult result = perform(request("/a"), [&](const SecTrustRef& trust, auto answer) {
    EXPECT_EQ(trust->certificates().size(), 2U);  // the leaf and the intermediate, as sent
    answering = std::thread([answer] {
      std::this_thread::sleep_for(50ms);
      answer(TrustVerdict::accept);
      answer(TrustVerdict::cancel);  // a second answer is not heard
    });
  });
  // Joined before the checks, as destroying a joinable std::thread calls std::terminate.
  answering.join();
  EXPECT_TRUE(result.isSuccess());
}

// A question left unanswered must end in a timeout after 0.2 seconds.
TEST_F(TransportPoolTest, AnUnansweredTrustQuestionTimesOut) {
  network_.server().answer("/a", FixtureAnswer::json(200, "{}"));
  std::function<void(TrustVerdict)> kept;
  const TransportResult result = perform(request("/a", 0.2), [&](const SecTrustRef&, auto answer) { kept = answer; });
  EXPECT_EQ(errorCode(result), NSURLErrorTimedOut);
  kept(TrustVerdict::accept);  // too late, and harmless
}

// Each failure must map to its NSURLErrorDomain code and carry the request URL under the
// failing-URL key.
TEST_F(TransportPoolTest, TransportFailuresBecomeURLErrors) {
  network_.server().answer("/close", FixtureAnswer::closeWithoutAnswer());
  network_.server().answer("/garbage", FixtureAnswer::raw("this is not HTTP\r\n\r\n"));
  platform::URLSessionTestHooks::mapHost("closed.stand.test", 1);  // nothing listens on port 1

  TransportRequest unmapped = request("/a");
  unmapped.url = "https://example.com/a";
  unmapped.host = "example.com";
  TransportRequest refused = request("/a");
  refused.url = "https://closed.stand.test/a";
  refused.host = "closed.stand.test";
  TransportRequest unsupported = request("/a");
  unsupported.url = "ftp://id.stand.test/a";
  TransportRequest smuggling = request("/a");
  // A method with CRLF and a second request line is expected to be refused before sending.
  smuggling.method = "GET /other HTTP/1.1\r\nX:";

  const struct {
    const char* name;
    TransportRequest request;
    long code;
  } cases[] = {
      {"unmapped host", unmapped, NSURLErrorCannotFindHost},
      {"refused connection", refused, NSURLErrorCannotConnectToHost},
      {"closed without an answer", request("/close"), NSURLErrorNetworkConnectionLost},
      {"not HTTP", request("/garbage"), NSURLErrorBadServerResponse},
      {"unsupported scheme", unsupported, NSURLErrorUnsupportedURL},
      {"method that is no token", smuggling, NSURLErrorUnknown},
  };
  for (const auto& row : cases) {
    const TransportResult result = perform(row.request);
    ASSERT_TRUE(result.isFailure()) << row.name;
    EXPECT_EQ(result.error().domain(), NSURLErrorDomain) << row.name;
    EXPECT_EQ(result.error().code(), row.code) << row.name;
    EXPECT_EQ(result.error().userInfo().at(NSURLErrorFailingURLStringErrorKey), row.request.url) << row.name;
  }
  EXPECT_EQ(network_.server().requests().size(), 2U);  // only the two that reached the server
}

// Silence, not length, trips the 0.3-second timeout: 1 s before the headers and a stall after 10
// of 100 bytes both time out, while six pieces 100 ms apart succeed.
TEST_F(TransportPoolTest, TheTimeoutCountsSilenceNotDuration) {
  auto late = FixtureAnswer::json(200, "{}");
  late.delayBeforeHeaders = 1000ms;
  network_.server().answer("/late", late);
  auto stalled = FixtureAnswer::json(200, std::string(100, 'x'));
  stalled.stallAfterBodyBytes = 10;
  network_.server().answer("/stalled", stalled);
  auto steady = FixtureAnswer::json(200, std::string(600, 'y'));
  steady.bodyPieces = 6;
  steady.pauseBetweenPieces = 100ms;  // 0.5 s in all, never 0.3 s silent
  network_.server().answer("/steady", steady);

  EXPECT_EQ(errorCode(perform(request("/late", 0.3))), NSURLErrorTimedOut);
  EXPECT_EQ(errorCode(perform(request("/stalled", 0.3))), NSURLErrorTimedOut);
  const TransportResult slow = perform(request("/steady", 0.3));
  ASSERT_TRUE(slow.isSuccess()) << slow.error().localizedDescription();
  EXPECT_EQ(slow->body.count(), 600U);
}

// Cancelling twice must complete once; a second set_value on the promise would throw
// std::future_error.
TEST_F(TransportPoolTest, CancelEndsARunningRequestOnce) {
  auto late = FixtureAnswer::json(200, "{}");
  late.delayBeforeHeaders = 10000ms;
  network_.server().answer("/late", late);
  auto [transfer, outcome] = start(request("/late"));
  // With no loop to pump, the test polls until the server has the request, so the cancel hits a
  // running transfer.
  while (network_.server().requests().empty()) {
    std::this_thread::sleep_for(1ms);
  }
  transfer->cancel();
  transfer->cancel();
  EXPECT_EQ(errorCode(outcome.get()), NSURLErrorCancelled);
}

// The question only signals that it was asked and never answers, so the cancel must end a
// handshake still waiting for its verdict.
TEST_F(TransportPoolTest, CancelEndsARequestWaitingForTheTrustVerdict) {
  std::promise<void> asked;
  auto [transfer, outcome] =
      start(request("/a"), [&](const SecTrustRef&, const std::function<void(TrustVerdict)>&) { asked.set_value(); });
  asked.get_future().wait();
  transfer->cancel();
  EXPECT_EQ(errorCode(outcome.get()), NSURLErrorCancelled);
}

TEST_F(TransportPoolTest, CancelEndsARequestWaitingForAWorkerAtOnce) {
  // With limits of 1 and 1, the second transfer is expected to wait while the first runs, and its
  // cancel must end it without a worker.
  TransportPool pool(TransportPool::Limits{1, 1});
  auto late = FixtureAnswer::json(200, "{}");
  late.delayBeforeHeaders = 10000ms;
  network_.server().answer("/late", late);

  const auto noQuestion = [](const SecTrustRef&, auto answer) { answer(TrustVerdict::accept); };
  std::promise<TransportResult> first;
  std::promise<TransportResult> second;
  // The completions capture the promises by reference, which holds because each outcome is awaited
  // before the test returns.
  auto running = std::make_shared<TransportTransfer>(request("/late"), noQuestion,
                                                     [&](TransportResult result) { first.set_value(result); });
  auto waiting = std::make_shared<TransportTransfer>(request("/late"), noQuestion,
                                                     [&](TransportResult result) { second.set_value(result); });
  pool.start(running);
  pool.start(waiting);
  // Cancelled straight after starting, while the single slot is taken.
  waiting->cancel();
  EXPECT_EQ(errorCode(second.get_future().get()), NSURLErrorCancelled);
  // The running transfer needs its own cancel to end its ten-second wait.
  running->cancel();
  EXPECT_EQ(errorCode(first.get_future().get()), NSURLErrorCancelled);
}

}  // namespace
}  // namespace platform::transport
