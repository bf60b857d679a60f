/*
 * Keeps one URL session in a leaked slot guarded by a mutex and answers that session's
 * authentication challenges. sharedSession builds the session on its first call, with a fresh
 * provider as delegate and the main operation queue. resetForTesting empties the slot, so the next
 * sharedSession call builds a new session. Each challenge goes through handleServerTrust, which
 * reads the current stand's hosts anew and either hands back a credential or asks for default
 * handling.
 */
#include "core/network/session/URLSessionProvider.h"

#include <mutex>

#include "core/network/NetworkClient.h"
#include "core/network/session/CertificatesService.h"
#include "core/stands/Enviroment.h"
#include "platform/foundation/OperationQueue.h"

namespace morvik {
namespace {

// The stand's hosts are read again at each call, so a stand switched at runtime applies to the
// next challenge.
bool isStandHost(const std::string& host) {
  const Enviroment::Hosts stand = Enviroment::shared().hosts();
  return host == stand.identity || host == stand.personalCabinet || host == stand.analytics;
}

struct SharedSession {
  std::mutex mutex;
  std::shared_ptr<platform::URLSession> session;
};

// Leaked on purpose: requests may still be running at exit.
SharedSession& sharedSessionSlot() {
  static auto* slot = new SharedSession();
  return *slot;
}

}  // namespace

// The reference points into the slot, which is never freed, so it outlives the lock.
const std::shared_ptr<platform::URLSession>& URLSessionProvider::sharedSession() {
  SharedSession& slot = sharedSessionSlot();
  const std::lock_guard lock(slot.mutex);
  if (!slot.session) {
    platform::URLSessionConfiguration configuration = platform::URLSessionConfiguration::defaultConfiguration();
    // Every completion and challenge runs on the main thread anyway: the
    // requests run there too, and cross no thread on their way.
    configuration.requestsOnMainLoop = true;
    // Response bodies are capped at the network client's limit.
    configuration.maximumResponseBodyLength = NetworkClient::kMaximumBodyLength;
    // The provider keeps no state, so this new instance answers challenges as any other would.
    slot.session = platform::URLSession::make(configuration, std::make_shared<URLSessionProvider>(),
                                              platform::OperationQueue::main());
  }
  return slot.session;
}

void URLSessionProvider::resetForTesting() {
  SharedSession& slot = sharedSessionSlot();
  const std::lock_guard lock(slot.mutex);
  slot.session.reset();
}

void URLSessionProvider::urlSessionDidReceiveChallenge(
    platform::URLSession&, const platform::URLAuthenticationChallenge& challenge,
    platform::URLSessionChallengeCompletionHandler completionHandler) {
  // Every challenge goes this way, not just server trust; for other kinds CertificatesService
  // returns nil and default handling follows.
  handleServerTrust(challenge, completionHandler);
}

void URLSessionProvider::handleServerTrust(const platform::URLAuthenticationChallenge& challenge,
                                           const platform::URLSessionChallengeCompletionHandler& completionHandler) {
  // The host is checked first, so chains of other hosts are never checked with the shipped
  // certificates.
  if (isStandHost(challenge.protectionSpace().host())) {
    // A new service is made for each challenge.
    if (auto credential = CertificatesService().checkServerTrust(challenge)) {
      completionHandler(platform::URLSessionAuthChallengeDisposition::useCredential, std::move(credential));
      return;
    }
  }
  // Thanks to the early return, the handler is called exactly once on each path.
  completionHandler(platform::URLSessionAuthChallengeDisposition::performDefaultHandling, nullptr);
}

}  // namespace morvik
