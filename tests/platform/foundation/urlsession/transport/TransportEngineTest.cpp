/*
 * Runs one set of transport checks against both engines, the worker pool and the main-loop
 * transport, through a fixture parameterised by Engine. Each case starts a TransportTransfer
 * against a loopback TLS server and pumps the main loop until the completion callback has
 * fulfilled a promise. It then checks the result and what the server recorded. The default trust
 * callback accepts at once and counts each question, so tests can tell how many handshakes were
 * put to the owner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

#include "platform/dispatch/MainLoop.h"
#include "platform/foundation/urlsession/URLError.h"
#include "platform/foundation/urlsession/URLSessionTestHooks.h"
#include "platform/foundation/urlsession/transport/MainLoopTransport.h"
#include "platform/foundation/urlsession/transport/TransportPool.h"
#include "tests/support/LoopbackNetwork.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/OSLogCapture.h"

namespace platform::transport {
namespace {

using morvik::testing::FixtureAnswer;
using morvik::testing::LoopbackNetwork;
using namespace std::chrono_literals;

constexpr const char* kHost = LoopbackNetwork::kIdentityHost;

// Chooses which engine makeEngine builds; INSTANTIATE_TEST_SUITE_P at the end runs every test once
// with each value.
enum class Engine { workers, mainLoop };

// Every case runs on both engines. The main loop is pumped while a request
// runs: the main-loop engine needs it, and the worker engine does not mind.
class TransportEngineTest : public morvik::testing::MainLoopTest, public ::testing::WithParamInterface<Engine> {
protected:
  // Both engines get the same limits, 16 first and perHost second. Passing 1, as the
  // waiting-connection test does, makes the next transfer to the host wait while one runs.
  std::unique_ptr<TransportEngine> makeEngine(std::size_t perHost = 6) const {
    if (GetParam() == Engine::mainLoop) {
      return std::make_unique<MainLoopTransport>(MainLoopTransport::Limits{16, perHost});
    }
    return std::make_unique<TransportPool>(TransportPool::Limits{16, perHost});
  }

  // Builds a request for path on the identity host, with the timeout in seconds; method, headers
  // and body keep their defaults unless a test sets them.
  static TransportRequest request(const std::string& path, TimeInterval timeout = 5) {
    TransportRequest request;
    request.url = LoopbackNetwork::url(kHost, path);
    request.host = kHost;
    request.timeout = timeout;
    return request;
  }

  // A started transfer and its outcome to come.
  struct Started {
    std::shared_ptr<TransportTransfer> transfer;
    // A shared_future because its get() is const and may be called again, which outcomeOf needs as
    // it takes Started by const reference.
    std::shared_future<TransportResult> outcome;
  };

  // Starts `request` on `engine`; `question` settles each trust question
  // (accepting at once by default).
  Started start(TransportEngine& engine, TransportRequest request, TrustQuestion question = nullptr) {
    // The promise sits behind a shared_ptr because std::promise cannot be copied while the
    // completion lambda must be, and the completion may run after start has returned.
    auto promise = std::make_shared<std::promise<TransportResult>>();
    std::shared_future<TransportResult> outcome = promise->get_future().share();
    if (!question) {
      question = [this](const SecTrustRef&, std::function<void(TrustVerdict)> answer) {
        // Atomic, since the worker engine may ask the question on one of its own threads.
        ++trustQuestions_;
        answer(TrustVerdict::accept);
      };
    }
    auto transfer = std::make_shared<TransportTransfer>(
        std::move(request), std::move(question),
        [promise](TransportResult result) { promise->set_value(std::move(result)); });
    engine.start(transfer);
    return {transfer, outcome};
  }
  Started start(TransportRequest request, TrustQuestion question = nullptr) {
    return start(*engine_, std::move(request), std::move(question));
  }

  // Pumps the main loop until the outcome is in.
  TransportResult outcomeOf(const Started& started) {
    // wait_for(0s) only polls, so the loop keeps running between checks; calling get() first would
    // block the very thread that must pump the loop.
    clock.pumpUntil([&] { return started.outcome.wait_for(0s) == std::future_status::ready; });
    return started.outcome.get();
  }

  TransportResult perform(TransportRequest request, TrustQuestion question = nullptr) {
    return outcomeOf(start(std::move(request), std::move(question)));
  }

  // Zero stands for success, so the tables below can list 0 as the expected error.
  static long errorCode(const TransportResult& result) { return result.isFailure() ? result.error().code() : 0; }

  LoopbackNetwork network_;
  // Declared after network_, so it is destroyed first and ends its transfers while the server
  // still exists.
  std::unique_ptr<TransportEngine> engine_ = makeEngine();
  std::atomic<int> trustQuestions_{0};
};

TEST_P(TransportEngineTest, SendsExactlyTheMethodHeadersAndBodyGiven) {
  // The length argument keeps the NUL inside the string, so the body check shows the bytes past it
  // are sent too.
  const std::string bodyWithNul("{\"a\":\0\"b\"}", 10);
  // Rows cover no body, an empty body, a body holding a NUL, and bodies on GET and PATCH; each
  // must reach the server unchanged.
  const struct {
    const char* method;
    std::optional<std::string> body;
  } cases[] = {{"GET", std::nullopt}, {"GET", "{\"session\":1}"}, {"POST", bodyWithNul}, {"POST", ""},
               {"PUT", "x"},          {"DELETE", std::nullopt},   {"PATCH", "patch"}};
  network_.server().answer("/echo", FixtureAnswer::json(200, "{}"));
  for (const auto& row : cases) {
    TransportRequest sent = request("/echo?q=1");
    sent.method = row.method;
    // The empty LogUid must arrive with its empty value, and the fields must keep the order given,
    // which the std::next check below confirms.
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
    // No Expect header may be added, so a body is never held back for a 100 Continue.
    EXPECT_EQ(received.header("Expect"), std::nullopt);
    const auto logUid = std::ranges::find(received.headers, std::pair<std::string, std::string>{"LogUid", ""});
    ASSERT_NE(logUid, received.headers.end());
    EXPECT_EQ(*std::next(logUid), (std::pair<std::string, std::string>{"X-Second", "two"}));
  }
}

// The request gives a body but no Content-Type, and none may be filled in.
TEST_P(TransportEngineTest, NoContentTypeIsAddedToABody) {
  network_.server().answer("/echo", FixtureAnswer::json(200, "{}"));
  TransportRequest sent = request("/echo");
  sent.method = "POST";
  sent.body = Data::fromString("a=b");
  ASSERT_TRUE(perform(sent).isSuccess());
  EXPECT_EQ(network_.server().requests().back().header("Content-Type"), std::nullopt);
}

// The request's lower-case user-agent field replaces the default; counting both spellings shows
// the default is not sent alongside it.
TEST_P(TransportEngineTest, ThePlatformsUserAgentGoesOutUnlessTheRequestNamesOne) {
  network_.server().answer("/echo", FixtureAnswer::json(200, "{}"));
  for (const std::optional<std::string>& own :
       {std::optional<std::string>(), std::optional<std::string>("Partner/2")}) {
    TransportRequest sent = request("/echo");
    if (own) {
      sent.headers = {{"user-agent", *own}};
    }
    ASSERT_TRUE(perform(sent).isSuccess());
    const auto received = network_.server().requests().back();
    EXPECT_EQ(received.header("User-Agent"), own.value_or("MorvikPlatform/1.0"));
    EXPECT_EQ(std::ranges::count_if(
                  received.headers,
                  [](const auto& field) { return field.first == "User-Agent" || field.first == "user-agent"; }),
              1);
  }
}

// Four fields carry a CR, LF, space or NUL that could end a line or split a name; the request
// still succeeds, each of the four is dropped and logged once, and only X-Good arrives.
TEST_P(TransportEngineTest, HeadersThatCouldInjectOthersAreRefused) {
  network_.server().answer("/echo", FixtureAnswer::json(200, "{}"));
  TransportRequest sent = request("/echo");
  sent.headers = {{"X-Good", "1"},
                  {"X-Evil", "a\r\nX-Injected: yes"},
                  {"X-Bad\nName", "v"},
                  {"X Space", "v"},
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

TEST_P(TransportEngineTest, DeliversStatusHeadersAndBody) {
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

// The engine reports a redirect without following it: the 307's relative Location comes back
// resolved against the request URL, the server sees one request, and a 302 without Location has no
// target.
TEST_P(TransportEngineTest, RedirectsComeBackWithTheirResolvedTarget) {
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

// Three requests one after another reuse one connection, so the trust question is asked only once.
TEST_P(TransportEngineTest, ASeriesOfRequestsToAHostSharesOneVerifiedConnection) {
  network_.server().answer("/a", FixtureAnswer::json(200, "{}"));
  for (int index = 0; index < 3; ++index) {
    ASSERT_TRUE(perform(request("/a")).isSuccess());
  }
  EXPECT_EQ(network_.server().connectionCount(), 1U);
  EXPECT_EQ(trustQuestions_, 1);
}

// The server closes after every answer, so each request opens a new connection and must ask the
// trust question again rather than resume an earlier session.
TEST_P(TransportEngineTest, EveryNewConnectionIsPutToTheOwnerWithoutSessionResumption) {
  auto closing = FixtureAnswer::json(200, "{}");
  closing.closeAfterAnswer = true;
  network_.server().answer("/a", closing);
  for (int index = 0; index < 3; ++index) {
    ASSERT_TRUE(perform(request("/a")).isSuccess());
  }
  EXPECT_EQ(network_.server().connectionCount(), 3U);
  EXPECT_EQ(trustQuestions_, 3);
}

TEST_P(TransportEngineTest, TheVerdictDecidesTheHandshake) {
  // A certificate from the pki's system root, under a name mapped to this server's port, gives
  // default evaluation a host it accepts; the identity host's chain ends at a root the test ships,
  // which default evaluation rejects.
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
    // A reused connection would skip the trust question, so the verdict under test would never be
    // asked for.
    const auto engine = makeEngine();  // a fresh connection for every row
    TransportRequest sent = request("/a");
    sent.url = LoopbackNetwork::url(row.host, "/a");
    sent.host = row.host;
    const Started started =
        start(*engine, sent, [verdict = row.verdict](const SecTrustRef&, auto answer) { answer(verdict); });
    EXPECT_EQ(errorCode(outcomeOf(started)), row.expectedError) << row.name;
  }
}

// The verdict arrives 50 ms later from another thread; the engine must hold the handshake until
// then and use the first answer only.
TEST_P(TransportEngineTest, AnAnswerFromAnotherThreadLaterDecidesTheHandshake) {
  network_.server().answer("/a", FixtureAnswer::json(200, "{}"));
  std::thread answering;
  int questions = 0;
  const TransportResult result = perform(request("/a"), [&](const SecTrustRef& trust, auto answer) {
    ++questions;
    EXPECT_EQ(trust->certificates().size(), 2U);  // the leaf and the intermediate, as sent
    // The thread copies answer, so it stays callable after the question callback has returned.
    answering = std::thread([answer] {
      std::this_thread::sleep_for(50ms);
      answer(TrustVerdict::accept);
      answer(TrustVerdict::cancel);  // a second answer is not heard
    });
  });
  // Joined before the checks; destroying a joinable std::thread would call std::terminate.
  answering.join();
  EXPECT_TRUE(result.isSuccess());
  EXPECT_EQ(questions, 1);  // the verdict given is the one used, not asked for again
  EXPECT_EQ(network_.server().requests().size(), 1U);
}

// The question is never answered, so the 0.2-second timeout must also cover the wait for a
// verdict.
TEST_P(TransportEngineTest, AnUnansweredTrustQuestionTimesOut) {
  network_.server().answer("/a", FixtureAnswer::json(200, "{}"));
  std::function<void(TrustVerdict)> kept;
  const TransportResult result = perform(request("/a", 0.2), [&](const SecTrustRef&, auto answer) { kept = answer; });
  EXPECT_EQ(errorCode(result), NSURLErrorTimedOut);
  kept(TrustVerdict::accept);  // too late, and harmless
}

// Each failure must come back in NSURLErrorDomain with its own code and with the request URL under
// the failing-URL key.
TEST_P(TransportEngineTest, TransportFailuresBecomeURLErrors) {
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
  // A method carrying CRLF and a second request line must be refused before anything is sent.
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

// The timeout restarts on progress. With 0.3 s, /late is silent for 1 s before its headers and
// /stalled stops after 10 of its 100 body bytes, so both time out. /steady takes 0.5 s but is
// never silent longer than 0.1 s.
TEST_P(TransportEngineTest, TheTimeoutCountsSilenceNotDuration) {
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

// A second cancel must not complete the transfer again; a second completion would call set_value
// on the same promise, which throws std::future_error.
TEST_P(TransportEngineTest, CancelEndsARunningRequestOnce) {
  auto late = FixtureAnswer::json(200, "{}");
  late.delayBeforeHeaders = 10000ms;
  network_.server().answer("/late", late);
  const Started started = start(request("/late"));
  // Waiting until the server holds the request makes the cancel hit a running transfer.
  clock.pumpUntil([&] { return !network_.server().requests().empty(); });
  started.transfer->cancel();
  started.transfer->cancel();
  EXPECT_EQ(errorCode(outcomeOf(started)), NSURLErrorCancelled);
}

TEST_P(TransportEngineTest, CancelEndsARequestWaitingForTheTrustVerdict) {
  std::atomic<bool> asked = false;
  std::function<void(TrustVerdict)> kept;
  const Started started = start(request("/a"), [&](const SecTrustRef&, std::function<void(TrustVerdict)> answer) {
    kept = std::move(answer);
    asked = true;
  });
  clock.pumpUntil([&] { return asked.load(); });
  started.transfer->cancel();
  EXPECT_EQ(errorCode(outcomeOf(started)), NSURLErrorCancelled);
  kept(TrustVerdict::accept);  // too late: nothing is sent
  // Runs any main-loop work the late answer queued before checking that nothing reached the
  // server.
  clock.runReady();
  EXPECT_TRUE(network_.server().requests().empty());
}

// With one connection per host the second transfer waits; its cancel must complete it at once,
// with no pumping, which wait_for(0s) checks.
TEST_P(TransportEngineTest, CancelEndsARequestWaitingForAConnectionAtOnce) {
  const auto engine = makeEngine(1);
  auto late = FixtureAnswer::json(200, "{}");
  late.delayBeforeHeaders = 10000ms;
  network_.server().answer("/late", late);

  const Started running = start(*engine, request("/late"));
  clock.pumpUntil([&] { return !network_.server().requests().empty(); });
  const Started waiting = start(*engine, request("/late"));
  // Lets the engine take in the second transfer on the main loop before it is cancelled.
  clock.runReady();
  waiting.transfer->cancel();
  ASSERT_EQ(waiting.outcome.wait_for(0s), std::future_status::ready);
  EXPECT_EQ(errorCode(waiting.outcome.get()), NSURLErrorCancelled);
  running.transfer->cancel();
  EXPECT_EQ(errorCode(outcomeOf(running)), NSURLErrorCancelled);
  EXPECT_EQ(network_.server().requests().size(), 1U);
}

// Both transfers are started on another thread and the late one is cancelled from a third, while
// the main thread pumps.
TEST_P(TransportEngineTest, RequestsStartAndCancelFromAnyThread) {
  network_.server().answer("/a", FixtureAnswer::json(200, "{}"));
  auto late = FixtureAnswer::json(200, "{}");
  late.delayBeforeHeaders = 10000ms;
  network_.server().answer("/late", late);
  std::optional<Started> answered;
  std::optional<Started> cancelled;
  std::thread([&] {
    answered = start(request("/a"));
    cancelled = start(request("/late"));
  }).join();
  EXPECT_TRUE(outcomeOf(*answered).isSuccess());
  // The late request must reach the server first, so the cancel ends a running transfer.
  clock.pumpUntil([&] { return network_.server().requests().size() == 2; });
  std::thread([&] { cancelled->transfer->cancel(); }).join();
  EXPECT_EQ(errorCode(outcomeOf(*cancelled)), NSURLErrorCancelled);
}

// Resetting the engine on the main thread or on another must cancel the running transfer and leave
// the reactor with nothing to watch.
TEST_P(TransportEngineTest, DestroyingTheEngineCancelsWhatRunsWhicheverThreadDoesIt) {
  auto late = FixtureAnswer::json(200, "{}");
  late.delayBeforeHeaders = 10000ms;
  network_.server().answer("/late", late);
  for (const bool onMainThread : {true, false}) {
    auto engine = makeEngine();
    const Started started = start(*engine, request("/late"));
    clock.pumpUntil([&] { return !network_.server().requests().empty(); });
    if (onMainThread) {
      engine.reset();
    } else {
      std::thread([&] { engine.reset(); }).join();
    }
    EXPECT_EQ(errorCode(outcomeOf(started)), NSURLErrorCancelled) << onMainThread;
    // Runs cleanup the engine posted to the main loop before the reactor is checked.
    clock.runReady();
    EXPECT_FALSE(MainLoop::shared().reactor().isActive()) << "nothing of it is left watched";
  }
}

// The name generator gives each instance a readable suffix instead of an index.
INSTANTIATE_TEST_SUITE_P(Engines, TransportEngineTest, ::testing::Values(Engine::workers, Engine::mainLoop),
                         [](const ::testing::TestParamInfo<Engine>& testCase) {
                           return testCase.param == Engine::workers ? "workers" : "mainLoop";
                         });

}  // namespace
}  // namespace platform::transport
