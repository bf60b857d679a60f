/*
 * Runs URLSession end to end against a LoopbackNetwork whose server answers fixture paths over
 * https. Every test runs twice, once with worker threads and once on the main loop. makeSession
 * builds a session on OperationQueue::main, by default with a delegate that pins to the shipped
 * root. start creates and resumes a data task whose callback fills a shared Completion. perform
 * pumps the fixture's clock until that callback has run, then runs ready items once more so that a
 * second call would be counted. Delegates that hold challenge or redirect handlers let tests
 * answer late, from another thread or after a cancel, and check what reaches the server.
 */
#include <gtest/gtest.h>

#include <thread>
#include <utility>

#include "platform/dispatch/MainLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/urlsession/HTTPURLResponse.h"
#include "platform/foundation/urlsession/URLError.h"
#include "platform/foundation/urlsession/URLSession.h"
#include "platform/foundation/urlsession/URLSessionDataTask.h"
#include "tests/support/FatalErrorTrap.h"
#include "tests/support/LoopbackNetwork.h"
#include "tests/support/MainLoopTest.h"

namespace platform {
namespace {

using morvik::testing::FixtureAnswer;
using morvik::testing::LoopbackNetwork;
using morvik::testing::TlsIdentity;
using namespace std::chrono_literals;

// The default host for every request built by the fixture.
constexpr const char* kHost = LoopbackNetwork::kIdentityHost;

// The parsed URL is dereferenced directly, so every text passed here must be accepted by
// URL::fromString.
URL url(const std::string& text) { return *URL::fromString(text); }

// Answers every challenge with `answer` and remembers what it was asked.
class ChallengeDelegate : public URLSessionDelegate {
public:
  using Answer = std::function<void(const URLAuthenticationChallenge&, URLSessionChallengeCompletionHandler)>;

  explicit ChallengeDelegate(Answer answer) : answer_(std::move(answer)) {}

  // Records each protection space and whether every challenge came on the main thread. allOnMain
  // stays false once any call arrives off it.
  void urlSessionDidReceiveChallenge(URLSession&, const URLAuthenticationChallenge& challenge,
                                     URLSessionChallengeCompletionHandler completionHandler) override {
    spaces.push_back(challenge.protectionSpace());
    allOnMain = allOnMain && Thread::isMainThread();
    answer_(challenge, std::move(completionHandler));
  }

  std::vector<URLProtectionSpace> spaces;
  bool allOnMain = true;

private:
  Answer answer_;
};

// Answers with a fixed disposition and a credential built from the challenge's server trust,
// whatever the trust holds.
ChallengeDelegate::Answer answering(URLSessionAuthChallengeDisposition disposition) {
  return [disposition](const URLAuthenticationChallenge& challenge, URLSessionChallengeCompletionHandler handler) {
    handler(disposition, std::make_shared<URLCredential>(challenge.protectionSpace().serverTrust()));
  };
}

// What the SDK's delegate does: the shipped certificates as anchors beside the
// system's, an SSL policy for the host; a pass is vouched for, a failure left
// to the default handling.
ChallengeDelegate::Answer pinningTo(std::vector<Data> shippedCertificates) {
  // Builds anchors from the DER blobs and keeps the system roots beside them, because anchors-only
  // is false. The SSL policy checks the leaf against the challenged host. A pass answers
  // useCredential; a failure answers performDefaultHandling with no credential, which the
  // dispositions test shows failing for chains that end only in the shipped root.
  return
      [shippedCertificates](const URLAuthenticationChallenge& challenge, URLSessionChallengeCompletionHandler handler) {
        const SecTrustRef& trust = challenge.protectionSpace().serverTrust();
        std::vector<SecCertificateRef> anchors;
        for (const Data& der : shippedCertificates) {
          anchors.push_back(SecCertificateCreateWithData(der));
        }
        SecTrustSetAnchorCertificates(trust, anchors);
        SecTrustSetAnchorCertificatesOnly(trust, false);
        SecTrustSetPolicies(trust, SecPolicyCreateSSL(true, challenge.protectionSpace().host()));
        if (SecTrustEvaluateWithError(trust, nullptr)) {
          handler(URLSessionAuthChallengeDisposition::useCredential, std::make_shared<URLCredential>(trust));
        } else {
          handler(URLSessionAuthChallengeDisposition::performDefaultHandling, nullptr);
        }
      };
}

// Keeps the challenge unanswered, for the test to answer when and where it likes.
struct HeldChallenge {
  // Stays empty until the first challenge arrives, and tests poll it for that. The lambda from
  // holder captures this, so the HeldChallenge must outlive every challenge the session sends it.
  URLSessionChallengeCompletionHandler handler;
  SecTrustRef trust;

  ChallengeDelegate::Answer holder() {
    return [this](const URLAuthenticationChallenge& challenge, URLSessionChallengeCompletionHandler completion) {
      handler = std::move(completion);
      trust = challenge.protectionSpace().serverTrust();
    };
  }
  // May be called from any thread. A second call is expected to raise a fatal error, as the
  // handshake test checks.
  void vouch() const {
    handler(URLSessionAuthChallengeDisposition::useCredential, std::make_shared<URLCredential>(trust));
  }
};

// Shared between a test and a task's callback. calls counts each invocation, so a duplicate
// completion shows as 2.
struct Completion {
  int calls = 0;
  bool onMain = false;
  std::optional<Data> data;
  std::shared_ptr<URLResponse> response;
  std::optional<NSError> error;

  // Gives nullptr when there is no response or it is not an HTTP one.
  std::shared_ptr<HTTPURLResponse> http() const { return std::dynamic_pointer_cast<HTTPURLResponse>(response); }
  // 0 stands for success, matching the case tables that use 0 for no error.
  long errorCode() const { return error ? error->code() : 0; }
};

// Every case runs on both engines: worker threads, and the main loop.
enum class Engine { workers, mainLoop };

class URLSessionE2ETest : public morvik::testing::MainLoopTest, public ::testing::WithParamInterface<Engine> {
protected:
  // By default the delegate trusts the shipped root, as the SDK's does.
  std::shared_ptr<URLSession> makeSession(
      std::shared_ptr<URLSessionDelegate> delegate = nullptr,
      URLSessionConfiguration configuration = URLSessionConfiguration::defaultConfiguration()) {
    // Without an explicit delegate, the session trusts the shipped root as well as the system
    // roots.
    if (!delegate) {
      delegate = std::make_shared<ChallengeDelegate>(pinningTo({network_.pki().shippedRoot().certificateDer()}));
    }
    // The test parameter picks the engine. The configuration is taken by value, so the caller's
    // copy stays as it was.
    configuration.requestsOnMainLoop = GetParam() == Engine::mainLoop;
    return URLSession::make(configuration, std::move(delegate), OperationQueue::main());
  }

  std::shared_ptr<Completion> start(const std::shared_ptr<URLSession>& session, const URLRequest& request,
                                    std::shared_ptr<URLSessionDataTask>* taskOut = nullptr) {
    auto completion = std::make_shared<Completion>();
    // The Completion is captured by shared_ptr, so it outlives this scope, and the callback moves
    // each argument into it.
    auto task = session->dataTask(request, [completion](auto data, auto response, auto error) {
      ++completion->calls;
      completion->onMain = Thread::isMainThread();
      completion->data = std::move(data);
      completion->response = std::move(response);
      completion->error = std::move(error);
    });
    task->resume();
    // Only tests that need to cancel ask for the task back.
    if (taskOut != nullptr) {
      *taskOut = task;
    }
    return completion;
  }

  std::shared_ptr<Completion> perform(const std::shared_ptr<URLSession>& session, const URLRequest& request) {
    auto completion = start(session, request);
    // pumpUntil drives the main loop until the callback has run at least once.
    clock.pumpUntil([&] { return completion->calls > 0; });
    clock.runReady();  // a second completion would show here
    return completion;
  }

  // The URL comes from LoopbackNetwork::url, so the host given must be one the loopback server
  // answers.
  static URLRequest request(const std::string& path, const std::string& host = kHost) {
    return URLRequest(url(LoopbackNetwork::url(host, path)));
  }

  LoopbackNetwork network_;
};

TEST_P(URLSessionE2ETest, TheCompletionRunsOnceOnMainWhenTheLoopIsPumped) {
  network_.server().answer("/a", FixtureAnswer::json(200, "{\"ok\":1}"));
  // Holding the challenge keeps the request from finishing before the test has looked at the
  // queue.
  HeldChallenge held;
  auto completion = start(makeSession(std::make_shared<ChallengeDelegate>(held.holder())), request("/a"));
  clock.pumpUntil([&] { return held.handler != nullptr; });
  held.vouch();

  if (GetParam() == Engine::workers) {
    // The answer arrives on a worker; it waits in the main queue until pumped.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Waits at most 10 seconds for the worker to post the completion. The ASSERT below fails the
    // test if it never arrives.
    while (MainLoop::shared().pendingItems().empty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_FALSE(MainLoop::shared().pendingItems().empty());
    EXPECT_EQ(completion->calls, 0);
    clock.runReady();
  } else {
    // Nothing moves until the loop is pumped.
    EXPECT_TRUE(network_.server().requests().empty());
    EXPECT_EQ(completion->calls, 0);
    clock.pumpUntil([&] { return completion->calls > 0; });
  }
  EXPECT_EQ(completion->calls, 1);
  // A second drain of ready items must not call the completion again.
  clock.runReady();
  EXPECT_EQ(completion->calls, 1);
  EXPECT_TRUE(completion->onMain);
  EXPECT_EQ(completion->data, Data::fromString("{\"ok\":1}"));
}

TEST_P(URLSessionE2ETest, TheServerSeesExactlyTheRequestAndTheAnswerIsReadAsSent) {
  auto answer = FixtureAnswer::json(200, "{}");
  answer.headers = {{"Content-Type", "Application/JSON; charset=utf-8"}, {"X-Trace", "a"}, {"x-trace", "b"}};
  network_.server().answer("/session/update", answer);
  URLRequest sent = request("/session/update?client=1");
  sent.setAllHTTPHeaderFields(std::map<std::string, std::string>{{"Authorization", "Bearer t"}});
  // The empty LogUid is sent as a present field with an empty value.
  sent.setValue("", "LogUid");
  sent.setValue("application/json", "content-type");
  sent.setValue("application/json", "Content-Type");      // replaces, whatever the case
  // The body goes out with the GET, as the server's received body below shows.
  sent.setHTTPBody(Data::fromString("{\"sid\":\"s\"}"));  // a GET with a body

  const auto completion = perform(makeSession(), sent);
  ASSERT_EQ(completion->calls, 1);
  ASSERT_FALSE(completion->error) << completion->error->localizedDescription();

  const auto received = network_.server().requests().back();
  EXPECT_EQ(received.method, "GET");
  EXPECT_EQ(received.target, "/session/update?client=1");
  EXPECT_EQ(received.body, "{\"sid\":\"s\"}");
  EXPECT_EQ(received.header("Authorization"), "Bearer t");
  EXPECT_EQ(received.header("LogUid"), "");
  EXPECT_EQ(received.header("Content-Type"), "application/json");
  EXPECT_EQ(received.header("Expect"), std::nullopt);
  EXPECT_EQ(received.header("Accept"), "*/*");

  const auto response = completion->http();
  ASSERT_NE(response, nullptr);
  EXPECT_EQ(response->statusCode(), 200);
  EXPECT_EQ(response->url(), sent.url());
  EXPECT_EQ(response->mimeType(), "application/json");
  // The response joins X-Trace and x-trace into "a, b". allHeaderFields keeps the raw
  // Content-Type, while mimeType is lowercased and stripped of parameters.
  EXPECT_EQ(response->value("X-TRACE"), "a, b");
  EXPECT_EQ(response->allHeaderFields().at("Content-Type"), "Application/JSON; charset=utf-8");
  EXPECT_EQ(completion->data, Data::fromString("{}"));
}

TEST_P(URLSessionE2ETest, RedirectsAreFollowedToTheFinalURL) {
  network_.server().answer("/start", FixtureAnswer::redirect(302, "/middle"));
  network_.server().answer("/middle", FixtureAnswer::redirect(301, LoopbackNetwork::url(kHost, "/final")));
  network_.server().answer("/final", FixtureAnswer::text(200, "final"));
  network_.server().answer("/see-other", FixtureAnswer::redirect(303, "/final"));
  network_.server().answer("/temporary", FixtureAnswer::redirect(307, "/final"));
  network_.server().answer("/elsewhere",
                           FixtureAnswer::redirect(308, LoopbackNetwork::url(LoopbackNetwork::kCabinetHost, "/final")));
  // A hop from https to plain http is refused, so the 302 itself is the answer.
  network_.server().answer("/downgrade", FixtureAnswer::redirect(302, "http://" + std::string(kHost) + "/final"));
  // A 302 without Location cannot be followed and is delivered as the response, body included.
  network_.server().answer("/bare", FixtureAnswer::raw("HTTP/1.1 302 Found\r\nContent-Length: 4\r\n\r\nbare"));
  // Redirects to itself forever and feeds the redirect-limit check at the end of the test.
  network_.server().answer("/loop", FixtureAnswer::redirect(302, "/loop"));
  const auto session = makeSession();
  // Takes the request by value and returns a changed copy, so the case table holds independent
  // requests.
  const auto authorized = [](URLRequest request) {
    request.setValue("Bearer t", "Authorization");
    return request;
  };
  const auto post = [&](URLRequest request) {
    request.setHTTPMethod("POST");
    request.setHTTPBody(Data::fromString("body"));
    request.setValue("text/plain", "Content-Type");
    return authorized(request);
  };

  // A refused hop gives the redirect status and the original URL. The 308 row with a body for
  // another host keeps POST and its body, because that request was the last one sent. A hop to
  // another host drops Authorization.
  const struct {
    const char* name;
    URLRequest request;
    int status;
    std::string finalURL;
    const char* finalMethod;
    const char* finalBody;
    bool keepsAuthorization;
  } cases[] = {
      {"302 then 301", request("/start"), 200, LoopbackNetwork::url(kHost, "/final"), "GET", "", true},
      {"303 turns a POST into a GET", post(request("/see-other")), 200, LoopbackNetwork::url(kHost, "/final"), "GET",
       "", true},
      {"307 repeats the POST", post(request("/temporary")), 200, LoopbackNetwork::url(kHost, "/final"), "POST", "body",
       true},
      {"308 to another host, without a body", authorized(request("/elsewhere")), 200,
       LoopbackNetwork::url(LoopbackNetwork::kCabinetHost, "/final"), "GET", "", false},
      {"308 with a body for another host is the answer", post(request("/elsewhere")), 308,
       LoopbackNetwork::url(kHost, "/elsewhere"), "POST", "body", true},
      {"302 to plain http is the answer", authorized(request("/downgrade")), 302,
       LoopbackNetwork::url(kHost, "/downgrade"), "GET", "", true},
      {"302 without Location is the answer", request("/bare"), 302, LoopbackNetwork::url(kHost, "/bare"), "GET", "",
       true},
  };
  for (const auto& row : cases) {
    const auto completion = perform(session, row.request);
    ASSERT_TRUE(completion->http()) << row.name;
    EXPECT_EQ(completion->http()->statusCode(), row.status) << row.name;
    EXPECT_EQ(completion->http()->url()->absoluteString(), row.finalURL) << row.name;
    const auto last = network_.server().requests().back();
    EXPECT_EQ(last.method, row.finalMethod) << row.name;
    EXPECT_EQ(last.body, row.finalBody) << row.name;
    // The optional from value() converts to bool, so Authorization is expected only when the row
    // keeps it and the original request set it.
    EXPECT_EQ(last.header("Authorization").has_value(), row.keepsAuthorization && row.request.value("Authorization"))
        << row.name;
  }

  const std::size_t before = network_.server().requests().size();
  EXPECT_EQ(perform(session, request("/loop"))->errorCode(), NSURLErrorHTTPTooManyRedirects);
  // The session sends 17 requests, the first and 16 redirects, then fails with
  // NSURLErrorHTTPTooManyRedirects.
  EXPECT_EQ(network_.server().requests().size() - before, 17U);  // the request and 16 redirects
}

TEST_P(URLSessionE2ETest, ATaskDelegateSeesEveryRedirectAndMayStopThere) {
  class RedirectRecorder : public URLSessionTaskDelegate {
  public:
    // Records each hop on the main thread and answers at once. Returning std::nullopt for /stop
    // ends the chain, and the 307 response itself becomes the task's answer.
    void willPerformHTTPRedirection(URLSessionDataTask&, const HTTPURLResponse& response, const URLRequest& newRequest,
                                    std::function<void(std::optional<URLRequest>)> completionHandler) override {
      seen.emplace_back(response.statusCode(), newRequest.url().absoluteString());
      onMain = onMain && Thread::isMainThread();
      completionHandler(newRequest.url().path() == "/stop" ? std::nullopt : std::optional(newRequest));
    }
    std::vector<std::pair<int, std::string>> seen;
    bool onMain = true;
  };
  network_.server().answer("/one", FixtureAnswer::redirect(302, "/two"));
  network_.server().answer("/two", FixtureAnswer::redirect(307, "/stop"));
  auto recorder = std::make_shared<RedirectRecorder>();
  auto completion = std::make_shared<Completion>();
  auto task = makeSession()->dataTask(request("/one"), [completion](auto, auto response, auto) {
    ++completion->calls;
    completion->response = response;
  });
  task->setDelegate(recorder);
  task->resume();
  clock.pumpUntil([&] { return completion->calls > 0; });

  EXPECT_EQ(recorder->seen, (std::vector<std::pair<int, std::string>>{{302, LoopbackNetwork::url(kHost, "/two")},
                                                                      {307, LoopbackNetwork::url(kHost, "/stop")}}));
  EXPECT_TRUE(recorder->onMain);
  ASSERT_TRUE(completion->http());
  EXPECT_EQ(completion->http()->statusCode(), 307);
  // The server sees only /one and /two, so /stop is never requested.
  EXPECT_EQ(network_.server().requests().size(), 2U);
}

TEST_P(URLSessionE2ETest, AnswersGivenAfterCancelSendNothing) {
  class HeldRedirect : public URLSessionTaskDelegate {
  public:
    void willPerformHTTPRedirection(URLSessionDataTask&, const HTTPURLResponse&, const URLRequest& newRequest,
                                    std::function<void(std::optional<URLRequest>)> completionHandler) override {
      next = newRequest;
      handler = std::move(completionHandler);
    }
    std::optional<URLRequest> next;
    std::function<void(std::optional<URLRequest>)> handler;
  };
  network_.server().answer("/one", FixtureAnswer::redirect(307, "/two"));
  network_.server().answer("/two", FixtureAnswer::json(200, "{}"));
  network_.server().answer("/probe", FixtureAnswer::json(200, "{}"));
  HeldChallenge heldChallenge;
  // The first challenge is held; each later one, on a new connection, is vouched for at once.
  auto delegate = std::make_shared<ChallengeDelegate>(
      [&](const URLAuthenticationChallenge& challenge, URLSessionChallengeCompletionHandler handler) {
        if (!heldChallenge.handler) {
          heldChallenge.holder()(challenge, std::move(handler));
        } else {
          answering(URLSessionAuthChallengeDisposition::useCredential)(challenge, std::move(handler));
        }
      });
  // One connection per host: whatever the session sends goes out in order,
  // so a request started by an answer would reach the server before the probe.
  URLSessionConfiguration oneConnection = URLSessionConfiguration::defaultConfiguration();
  oneConnection.httpMaximumConnectionsPerHost = 1;
  const auto session = makeSession(delegate, oneConnection);

  // This task never gets past its challenge: it is cancelled, its completion is awaited, and only
  // then is the challenge vouched for.
  std::shared_ptr<URLSessionDataTask> waitingForTrust;
  const auto trustCompletion = start(session, request("/two"), &waitingForTrust);
  clock.pumpUntil([&] { return heldChallenge.handler != nullptr; });
  waitingForTrust->cancel();
  clock.pumpUntil([&] { return trustCompletion->calls > 0; });
  heldChallenge.vouch();

  auto heldRedirect = std::make_shared<HeldRedirect>();
  auto redirectCompletion = std::make_shared<Completion>();
  const auto waitingForRedirect = session->dataTask(request("/one"), [redirectCompletion](auto, auto, auto error) {
    ++redirectCompletion->calls;
    redirectCompletion->error = error;
  });
  waitingForRedirect->setDelegate(heldRedirect);
  waitingForRedirect->resume();
  clock.pumpUntil([&] { return heldRedirect->handler != nullptr; });
  // The redirect is still held when the task is cancelled, and the handler is called only after
  // the cancelled completion.
  waitingForRedirect->cancel();
  clock.pumpUntil([&] { return redirectCompletion->calls > 0; });
  // Still held when the test ends: the completed task must have let go of
  // the delegate that keeps its handler, or the two leak together.
  heldRedirect->handler(heldRedirect->next);

  // Any request released by either late answer would share the single connection and reach the
  // server before /probe, so the expected targets are only /one and /probe.
  EXPECT_FALSE(perform(session, request("/probe"))->error);
  EXPECT_EQ(trustCompletion->errorCode(), NSURLErrorCancelled);
  EXPECT_EQ(redirectCompletion->errorCode(), NSURLErrorCancelled);
  // Each cancelled task completes exactly once with NSURLErrorCancelled.
  EXPECT_EQ(trustCompletion->calls + redirectCompletion->calls, 2);
  std::vector<std::string> targets;
  for (const auto& received : network_.server().requests()) {
    targets.push_back(received.target);
  }
  EXPECT_EQ(targets, (std::vector<std::string>{"/one", "/probe"}));
}

TEST_P(URLSessionE2ETest, EachNewConnectionIsAChallengeOnMainForTheHostAsWritten) {
  network_.server().answer("/a", FixtureAnswer::json(200, "{}"));
  auto delegate = std::make_shared<ChallengeDelegate>(answering(URLSessionAuthChallengeDisposition::useCredential));
  const auto session = makeSession(delegate);

  for (int index = 0; index < 2; ++index) {
    // Both requests are expected to go over one connection, so the mixed-case host brings one
    // challenge.
    EXPECT_FALSE(perform(session, request("/a", "Id.Stand.TEST"))->error);
  }
  EXPECT_FALSE(perform(session, request("/a", LoopbackNetwork::kCabinetHost))->error);

  ASSERT_EQ(delegate->spaces.size(), 2U);  // one connection per host
  EXPECT_TRUE(delegate->allOnMain);
  // The protection space keeps the host as written, with port 443, the https protocol, the
  // server-trust method and the served leaf first in the chain.
  EXPECT_EQ(delegate->spaces[0].host(), "Id.Stand.TEST");
  EXPECT_EQ(delegate->spaces[1].host(), LoopbackNetwork::kCabinetHost);
  EXPECT_EQ(delegate->spaces[0].port(), 443);
  EXPECT_EQ(delegate->spaces[0].protocol(), "https");
  EXPECT_EQ(delegate->spaces[0].authenticationMethod(), NSURLAuthenticationMethodServerTrust);
  ASSERT_NE(delegate->spaces[0].serverTrust(), nullptr);
  EXPECT_EQ(delegate->spaces[0].serverTrust()->certificates().front()->derData(), network_.pki().shippedLeaf().leafDer);
}

TEST_P(URLSessionE2ETest, TheDispositionDecidesTheConnection) {
  network_.server().answer("/a", FixtureAnswer::json(200, "{}"));
  const struct {
    URLSessionAuthChallengeDisposition disposition;
    long error;
  } cases[] = {
      {URLSessionAuthChallengeDisposition::useCredential, 0},
      // The shipped root is not a system root.
      {URLSessionAuthChallengeDisposition::performDefaultHandling, NSURLErrorServerCertificateUntrusted},
      {URLSessionAuthChallengeDisposition::rejectProtectionSpace, NSURLErrorServerCertificateUntrusted},
      {URLSessionAuthChallengeDisposition::cancelAuthenticationChallenge, NSURLErrorCancelled},
  };
  for (const auto& row : cases) {
    const auto session = makeSession(std::make_shared<ChallengeDelegate>(answering(row.disposition)));
    const auto completion = perform(session, request("/a"));
    EXPECT_EQ(completion->errorCode(), row.error) << static_cast<int>(row.disposition);
    if (row.error != 0) {
      EXPECT_EQ(completion->error->domain(), NSURLErrorDomain);
      EXPECT_EQ(completion->response, nullptr);
      EXPECT_EQ(completion->data, std::nullopt);
    }
  }
}

TEST_P(URLSessionE2ETest, ShippedAndSystemRootsDecideThroughTheChallenge) {
  const auto& pki = network_.pki();
  const std::vector<std::string> hosts = {kHost};
  const struct {
    const char* name;
    TlsIdentity served;
    std::vector<Data> shipped;
    bool trusted;
  } cases[] = {
      {"shipped root", pki.shippedLeaf(), {pki.shippedRoot().certificateDer()}, true},
      {"shipped intermediate as anchor", pki.shippedLeaf(), {pki.shippedIntermediate().certificateDer()}, true},
      {"system root, nothing shipped", pki.systemLeaf(), {}, true},
      {"system root beside shipped anchors", pki.systemLeaf(), {pki.shippedRoot().certificateDer()}, true},
      {"neither", pki.untrustedLeaf(), {pki.shippedRoot().certificateDer()}, false},
      {"expired leaf", pki.expiredLeaf(), {pki.shippedRoot().certificateDer()}, false},
      {"leaf for another host", pki.wrongHostLeaf(), {pki.shippedRoot().certificateDer()}, false},
      {"not a certificate shipped", pki.shippedLeaf(), {Data::fromString("junk")}, false},
  };
  network_.server().answer("/a", FixtureAnswer::json(200, "{}"));
  for (const auto& row : cases) {
    // Each row replaces the identity the server presents for kHost before a fresh session
    // connects.
    ASSERT_TRUE(network_.server().addIdentity(kHost, row.served));
    const auto session = makeSession(std::make_shared<ChallengeDelegate>(pinningTo(row.shipped)));
    const auto completion = perform(session, request("/a"));
    EXPECT_EQ(completion->errorCode(), row.trusted ? 0 : NSURLErrorServerCertificateUntrusted) << row.name;
  }
}

// The delegate's evaluation against the shipped root beside the system's
// fails, and so does the default handling it falls back to.
TEST_P(URLSessionE2ETest, LeavesThePlatformRefusesForServersFailOnEveryRoad) {
  // Every non-compliant leaf from each issuer must end untrusted, whether it chains to the shipped
  // intermediate or to the system root. leaf.flaw names the failing leaf.
  const auto& pki = network_.pki();
  network_.server().answer("/a", FixtureAnswer::json(200, "{}"));
  for (const auto* issuer : {&pki.shippedIntermediate(), &pki.systemRoot()}) {
    for (const auto& leaf : pki.nonCompliantLeaves(*issuer)) {
      ASSERT_TRUE(network_.server().addIdentity(kHost, leaf.identity)) << leaf.flaw;
      const auto completion = perform(makeSession(), request("/a"));
      EXPECT_EQ(completion->errorCode(), NSURLErrorServerCertificateUntrusted) << leaf.flaw;
    }
  }
}

TEST_P(URLSessionE2ETest, TheHandshakeWaitsForAnAnswerFromAnotherThread) {
  network_.server().answer("/a", FixtureAnswer::json(200, "{}"));
  HeldChallenge held;
  auto completion = start(makeSession(std::make_shared<ChallengeDelegate>(held.holder())), request("/a"));
  clock.pumpUntil([&] { return held.handler != nullptr; });
  // The answer comes from a thread that is neither main nor a session worker, and the handshake
  // still resumes.
  std::thread([&] { held.vouch(); }).join();
  clock.pumpUntil([&] { return completion->calls > 0; });
  EXPECT_FALSE(completion->error);

  // The trap turns the fatal error of a second answer into the FatalErrorRaised exception.
  morvik::testing::FatalErrorTrap trap;
  EXPECT_THROW(held.vouch(), morvik::testing::FatalErrorRaised);
}

TEST_P(URLSessionE2ETest, CancelEndsTheTaskWithCancelledOnce) {
  auto late = FixtureAnswer::json(200, "{}");
  // The 10-second delay keeps the task running while it is cancelled.
  late.delayBeforeHeaders = 10000ms;
  network_.server().answer("/late", late);
  const auto session = makeSession();

  std::shared_ptr<URLSessionDataTask> running;
  auto runningCompletion = start(session, request("/late"), &running);
  clock.pumpUntil([&] { return !network_.server().requests().empty(); });
  running->cancel();
  // A second cancel must not add a second completion.
  running->cancel();
  clock.pumpUntil([&] { return runningCompletion->calls > 0; });
  clock.runReady();
  EXPECT_EQ(runningCompletion->calls, 1);
  EXPECT_EQ(runningCompletion->errorCode(), NSURLErrorCancelled);
  EXPECT_EQ(running->state(), URLSessionDataTask::State::completed);

  auto neverStarted = std::make_shared<Completion>();
  auto task = session->dataTask(request("/late"), [neverStarted](auto, auto, auto error) {
    ++neverStarted->calls;
    neverStarted->error = error;
  });
  // Cancelling before resume completes the task with NSURLErrorCancelled once, and the later
  // resume starts nothing.
  task->cancel();
  task->resume();
  clock.runReady();
  EXPECT_EQ(neverStarted->calls, 1);
  EXPECT_EQ(neverStarted->errorCode(), NSURLErrorCancelled);
}

TEST_P(URLSessionE2ETest, TransportFailuresArriveAsURLErrors) {
  auto late = FixtureAnswer::json(200, "{}");
  late.delayBeforeHeaders = 1000ms;
  network_.server().answer("/late", late);
  URLRequest timingOut = request("/late");
  // A 0.2-second timeout against a 1-second delay before headers gives NSURLErrorTimedOut.
  timingOut.setTimeoutInterval(0.2);

  const struct {
    URLRequest request;
    long code;
  } cases[] = {
      {URLRequest(url("https://example.com/")), NSURLErrorCannotFindHost},
      {timingOut, NSURLErrorTimedOut},
      {URLRequest(url("relative/path")), NSURLErrorUnsupportedURL},
  };
  for (const auto& row : cases) {
    const auto completion = perform(makeSession(), row.request);
    EXPECT_EQ(completion->errorCode(), row.code) << row.request.url().absoluteString();
    // Every failure carries a description that is not empty.
    EXPECT_FALSE(completion->error->localizedDescription().empty());
  }
}

TEST_P(URLSessionE2ETest, AnAnswerPastTheBodyCapIsReadNoFurther) {
  constexpr std::size_t kCap = 1000;
  URLSessionConfiguration capped = URLSessionConfiguration::defaultConfiguration();
  capped.maximumResponseBodyLength = kCap;
  const auto session = makeSession(nullptr, capped);
  // A body of exactly kCap bytes is within the cap and arrives whole.
  network_.server().answer("/whole", FixtureAnswer::text(200, std::string(kCap, 'x')));
  // More is announced than is ever sent: waiting for the rest would never end.
  auto endless = FixtureAnswer::text(200, std::string(4 * kCap, 'x'));
  // The server announces 4000 bytes but stops after 1001, one past the cap. The task must fail on
  // crossing the cap rather than wait, with no data and no response.
  endless.stallAfterBodyBytes = kCap + 1;
  network_.server().answer("/endless", endless);

  const auto whole = perform(session, request("/whole"));
  EXPECT_FALSE(whole->error);
  EXPECT_EQ(whole->data, Data::fromString(std::string(kCap, 'x')));

  const auto refused = perform(session, request("/endless"));
  EXPECT_EQ(refused->errorCode(), NSURLErrorDataLengthExceedsMaximum);
  EXPECT_FALSE(refused->data);
  EXPECT_FALSE(refused->response);
  // The session goes on: the next request is answered.
  EXPECT_FALSE(perform(session, request("/whole"))->error);
}

TEST_P(URLSessionE2ETest, ARunningTaskKeepsItselfAndItsSessionAlive) {
  network_.server().answer("/a", FixtureAnswer::json(200, "{}"));
  // Neither the task nor the session is kept by the test, yet the completion still arrives.
  auto completion = start(makeSession(), request("/a"));  // neither task nor session kept
  clock.pumpUntil([&] { return completion->calls > 0; });
  EXPECT_FALSE(completion->error);
}

TEST_P(URLSessionE2ETest, CookiesAreKeptOnlyWhenTheConfigurationAsks) {
  auto setting = FixtureAnswer::json(200, "{}");
  setting.headers.emplace_back("Set-Cookie", "sid=42; Path=/; Secure");
  network_.server().answer("/set", setting);
  network_.server().answer("/read", FixtureAnswer::json(200, "{}"));
  // Each pass gets a fresh session, so the cookie from the set request is sent by the read request
  // only when httpShouldSetCookies is true.
  for (const bool cookies : {false, true}) {
    URLSessionConfiguration configuration = URLSessionConfiguration::defaultConfiguration();
    configuration.httpShouldSetCookies = cookies;
    const auto session = makeSession(nullptr, configuration);
    perform(session, request("/set"));
    perform(session, request("/read"));
    EXPECT_EQ(network_.server().requests().back().header("Cookie"),
              cookies ? std::optional<std::string>("sid=42") : std::nullopt);
  }
}

// Runs every test on both engines, with "workers" and "mainLoop" as readable name suffixes.
INSTANTIATE_TEST_SUITE_P(Engines, URLSessionE2ETest, ::testing::Values(Engine::workers, Engine::mainLoop),
                         [](const ::testing::TestParamInfo<Engine>& testCase) {
                           return testCase.param == Engine::workers ? "workers" : "mainLoop";
                         });

}  // namespace
}  // namespace platform
