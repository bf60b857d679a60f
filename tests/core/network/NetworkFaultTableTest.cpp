/*
 * Runs the remote configuration fetch through a table of faults: refused connections, early
 * closes, stalls, redirects, error statuses, oversized or malformed bodies and bad certificates. A
 * first good fetch stores a configuration. Each fault must then complete once on the main thread
 * with its mapped error, while the cached configuration and the one in force stay as stored. Some
 * faults remap the identity host to a separate server or a closed port, and the mapping is
 * restored after every fetch. A last good fetch shows the session still works.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/network/NetworkService.h"
#include "core/settings/StaticStorageService.h"
#include "platform/foundation/urlsession/URLSessionTestHooks.h"
#include "tests/core/network/NetworkTesting.h"
#include "tests/support/StandNetworkTest.h"

namespace morvik {
namespace {

using testing::FixtureAnswer;
using testing::HttpsFixtureServer;
using testing::Received;
using testing::TlsIdentity;

const char* const kConfigPath = "/mobile/config.json";
const char* const kMovedConfigPath = "/moved/config.json";

// Status line and header fields of a 200 that promises `length` body bytes.
std::string promisedHeaders(std::size_t length) {
  // Lets a raw answer promise 40 bytes and then close after fewer, so the client sees a body cut
  // short.
  return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

// Every way the network or the identity server can fail a request, met by the
// remote configuration fetch, the operation that stores what it receives.
class NetworkFaultTableTest : public testing::StandNetworkTest {
protected:
  // The identity host leads to a server of its own presenting `identity`.
  void presentToIdentityHost(const TlsIdentity& identity) {
    // Kept in a member so that the server outlives the fetch. restoreIdentityHost releases it.
    impostor_ = HttpsFixtureServer::start(identity);
    ASSERT_NE(impostor_, nullptr);
    impostor_->answer(kConfigPath, FixtureAnswer::json(200, R"({"openIn":"browser"})"));
    platform::URLSessionTestHooks::mapHost(kIdentityHost, impostor_->port());
  }
  // The identity host leads to a loopback port where nothing listens.
  void refuseIdentityHost() {
    // Starts a server with the trusted leaf only to claim a port, then stops it so that the
    // mapping leads nowhere.
    presentToIdentityHost(network.pki().shippedLeaf());
    const std::uint16_t closed = impostor_->port();
    impostor_.reset();
    platform::URLSessionTestHooks::mapHost(kIdentityHost, closed);
  }
  void restoreIdentityHost() {
    // Called after every fetch, so each fault starts from the normal server.
    platform::URLSessionTestHooks::mapHost(kIdentityHost, server().port());
    impostor_.reset();
  }

  std::shared_ptr<Received<RemoteConfig>> fetch() {
    auto record = std::make_shared<Received<RemoteConfig>>();
    service->fetchRemoteConfig(record->completion());
    // Pumps until the first completion, then runs what is ready, so that a second call would be
    // counted.
    clock.pumpUntil([&] { return record->calls > 0; });
    clock.runReady();
    return record;
  }

  // The assertions read the configuration in force through settings, a separate instance from the
  // service's own. The test therefore expects the two instances to see the same stored state.
  std::shared_ptr<NetworkService> service =
      std::make_shared<NetworkService>(NetworkService::makeDefaultUserDefaultsService(),
                                       std::make_shared<StaticStorageService>(), NetworkClient::make());
  StaticStorageService settings;

private:
  std::unique_ptr<HttpsFixtureServer> impostor_;
};

TEST_F(NetworkFaultTableTest, EachFaultCompletesOnceOnMainWithItsErrorAndKeepsWhatWasStored) {
  server().answer(kConfigPath, FixtureAnswer::json(200, R"({"openIn":"webview","hostWhiteList":["partner.example"]})"));
  const auto first = fetch();
  ASSERT_TRUE(*first->result);
  const RemoteConfig stored = first->value();

  // Builds a row's arrange step that only rebinds the configuration path. The answer is copied
  // into the closure.
  const auto answering = [this](FixtureAnswer answer) {
    return [this, answer] { server().answer(kConfigPath, answer); };
  };
  // The identity is captured by reference, so whatever it refers to must still be alive when the
  // row's arrange step runs.
  const auto presenting = [this](const TlsIdentity& identity) {
    return [this, &identity] { presentToIdentityHost(identity); };
  };
  // stall sends headers and no body. huge wraps one string of ten million characters, well past
  // the client's body cap.
  FixtureAnswer stall = FixtureAnswer::json(200, R"({"openIn":"browser"})");
  stall.stallAfterBodyBytes = 0;
  FixtureAnswer huge = FixtureAnswer::json(200, R"({"hostWhiteList":[")" + std::string(10'000'000, 'a') + R"("]})");
  // Where the redirections below lead: a configuration the SDK must not take.
  server().answer(kMovedConfigPath, FixtureAnswer::json(200, R"({"openIn":"browser"})"));
  // Builds the absolute Location of a redirect to the moved path on the given host.
  const auto movedTo = [](const char* host) { return "https://" + std::string(host) + kMovedConfigPath; };
  const ErrorModel unavailable{.httpCode = 503, .code = "down", .description = "maintenance"};
  const testing::TestPki& pki = network.pki();

  // Transport faults, bodies cut short and every certificate failure map to
  // internetConnectionError. Redirects are not followed and end as unknown, like a 301 without a
  // Location. Error statuses with an object body become backend errors, except 401, which is
  // invalidRequest. An empty or non-UTF-8 body fails to decode.
  const struct {
    const char* name;
    std::function<void()> arrange;
    NetworkRequestError expected;
  } faults[] = {
      {"a refused connection", [this] { refuseIdentityHost(); }, NetworkRequestError::internetConnectionError()},
      {"closed before the headers", answering(FixtureAnswer::closeWithoutAnswer()),
       NetworkRequestError::internetConnectionError()},
      {"closed after the headers", answering(FixtureAnswer::raw(promisedHeaders(40))),
       NetworkRequestError::internetConnectionError()},
      {"a stall past the time-out", answering(stall), NetworkRequestError::internetConnectionError()},
      {"301 without a Location", answering(FixtureAnswer::text(301, "")), NetworkRequestError::unknown()},
      // The platform would follow these three; the SDK reads them as answers.
      {"302 to another host", answering(FixtureAnswer::redirect(302, movedTo(kCabinetHost))),
       NetworkRequestError::unknown()},
      {"303 to another host", answering(FixtureAnswer::redirect(303, movedTo(kCabinetHost))),
       NetworkRequestError::unknown()},
      {"307 within the origin", answering(FixtureAnswer::redirect(307, movedTo(kIdentityHost))),
       NetworkRequestError::unknown()},
      {"404 with an error body", answering(FixtureAnswer::json(404, R"({"code":"missing"})")),
       NetworkRequestError::backendError({.httpCode = std::nullopt, .code = "missing", .description = std::nullopt})},
      {"404 without a body", answering(FixtureAnswer::text(404, "")), NetworkRequestError::unknown()},
      {"401 with an error body", answering(FixtureAnswer::json(401, R"({"code":"expired"})")),
       NetworkRequestError::invalidRequest()},
      {"503 with an error body",
       answering(FixtureAnswer::json(503, R"({"httpCode":503,"code":"down","description":"maintenance"})")),
       NetworkRequestError::backendError(unavailable)},
      {"500 without a body", answering(FixtureAnswer::text(500, "")), NetworkRequestError::unknown()},
      {"2xx with a truncated body", answering(FixtureAnswer::raw(promisedHeaders(40) + R"({"openIn":"saf)")),
       NetworkRequestError::internetConnectionError()},
      {"2xx with an empty body", answering(FixtureAnswer::json(200, "")), NetworkRequestError::decodingFailed()},
      {"2xx with a 10 MB body", answering(huge), NetworkRequestError::responseTooLarge()},
      {"2xx with a body that is not UTF-8", answering(FixtureAnswer::json(200, "{\"openIn\":\"saf\xff\xfe\"}")),
       NetworkRequestError::decodingFailed()},
      {"a certificate nobody trusts", presenting(pki.untrustedLeaf()), NetworkRequestError::internetConnectionError()},
      {"a certificate for another host", presenting(pki.wrongHostLeaf()),
       NetworkRequestError::internetConnectionError()},
      {"an expired certificate", presenting(pki.expiredLeaf()), NetworkRequestError::internetConnectionError()},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.name);
    fault.arrange();
    const auto fetched = fetch();
    // Restores the normal server right after the fetch, before any assertion can end the test.
    restoreIdentityHost();

    EXPECT_EQ(fetched->calls, 1);
    EXPECT_TRUE(fetched->onMain);
    ASSERT_TRUE(fetched->result->isFailure());
    EXPECT_EQ(fetched->error(), fault.expected);
    // Both the service's cache and the configuration in force must still equal the first fetch.
    EXPECT_EQ(service->userDefaultsService()->loadRemoteConfig(), stored);
    EXPECT_EQ(settings.remoteConfig(), stored);
  }

  // None of them left the session unable to fetch.
  server().answer(kConfigPath, FixtureAnswer::json(200, R"({"openIn":"browser"})"));
  const auto last = fetch();
  ASSERT_TRUE(*last->result);
  // Moving from the stored webview to browser shows the new answer was really put in force.
  EXPECT_EQ(settings.remoteConfig().openInType, MVKOpenInType::browser);
}

}  // namespace
}  // namespace morvik
