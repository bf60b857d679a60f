#include "platform/foundation/urlsession/transport/MainLoopTransport.h"

#include <curl/curl.h>
#include <poll.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <source_location>
#include <utility>
#include <vector>

#include "platform/dispatch/MainLoop.h"
#include "platform/foundation/urlsession/URLError.h"
#include "platform/foundation/urlsession/transport/CookieJar.h"
#include "platform/foundation/urlsession/transport/CurlEasyHandle.h"
#include "platform/foundation/urlsession/transport/CurlGlobal.h"

namespace platform::transport {
namespace {

// Handles kept ready for the next requests; more run at once only in bursts.
constexpr std::size_t kSpareHandles = 8;

int curlEvents(short pollEvents) {
  int events = 0;
  if ((pollEvents & (POLLIN | POLLHUP)) != 0) {
    events |= CURL_CSELECT_IN;
  }
  if ((pollEvents & POLLOUT) != 0) {
    events |= CURL_CSELECT_OUT;
  }
  if ((pollEvents & (POLLERR | POLLNVAL)) != 0) {
    events |= CURL_CSELECT_ERR;
  }
  return events;
}

}  // namespace

// The engine's state, on the main thread only. Every way in (a reactor
// handler, a start, a posted call) holds it alive for its duration, since the
// transfers it finishes may release the engine that owns it.
class MainLoopTransport::Core : public std::enable_shared_from_this<Core> {
public:
  explicit Core(Limits limits);
  ~Core();
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

  void start(const std::shared_ptr<TransportTransfer>& transfer);

  // Runs `work` on the main thread: at once when called there (after libcurl
  // returns, when called from inside it: a delegate asked inside a handshake
  // may start or cancel requests), else through the main queue.
  template <typename Work>
  static void onMainThread(const std::shared_ptr<Core>& core, Work work);
  // As above; dropped when the core is gone by then.
  template <typename Work>
  static void onMainThread(const std::weak_ptr<Core>& core, Work work);

private:
  struct Running {
    std::unique_ptr<CurlEasyHandle> easy;
    MainLoopReactor::TimerKey idleTimer;
    bool parked = false;  // out of libcurl, waiting for a trust verdict to come
  };

  static int onSocket(CURL* easy, curl_socket_t socket, int what, void* core, void* socketData);
  static int onTimer(CURLM* multi, long milliseconds, void* core);

  // Lets libcurl act on `socket` (or its timer), then finishes what ended.
  void act(curl_socket_t socket, int events);
  void collectFinished();
  void runDeferred();
  // The running entry for `easy` while it still serves `transfer`.
  Running* entryFor(CURL* easy, const std::weak_ptr<TransportTransfer>& transfer);
  void finish(CURL* easy, TransportResult result);
  // Takes a transfer whose handshake awaits a trust verdict out of libcurl
  // until the verdict is in.
  void park(CURL* easy, Running& entry);
  void armIdleTimer(CURL* easy, Running& entry);
  void onIdle(CURL* easy);
  void connectAgain(CURL* easy, Running& entry);
  std::unique_ptr<CurlEasyHandle> takeHandle();
  void keepHandle(std::unique_ptr<CurlEasyHandle> easy);

  MainLoopReactor& reactor_;
  CURLM* multi_;
  const std::shared_ptr<CookieJar> cookies_ = std::make_shared<CookieJar>();
  std::map<CURL*, Running> running_;
  std::vector<std::unique_ptr<CurlEasyHandle>> spare_;
  std::optional<MainLoopReactor::TimerKey> curlTimer_;
  int depth_ = 0;  // inside libcurl, whose calls do not nest
  std::vector<std::function<void()>> deferred_;
};

MainLoopTransport::Core::Core(Limits limits) : reactor_(MainLoop::shared().reactor()), multi_(curl_multi_init()) {
  if (multi_ != nullptr) {
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &Core::onSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &Core::onTimer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(limits.perHost));
    curl_multi_setopt(multi_, CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(limits.connections));
  }
}

MainLoopTransport::Core::~Core() {
  std::vector<std::pair<std::shared_ptr<TransportTransfer>, TransportResult>> cancelled;
  for (auto& [easy, entry] : running_) {
    if (!entry.parked) {
      curl_multi_remove_handle(multi_, easy);
    }
    reactor_.cancel(entry.idleTimer);
    cancelled.emplace_back(entry.easy->transfer(), entry.easy->failure(NSURLErrorCancelled));
  }
  if (multi_ != nullptr) {
    curl_multi_cleanup(multi_);  // closes the connections: their sockets leave the reactor through onSocket
  }
  if (curlTimer_) {
    reactor_.cancel(*curlTimer_);
  }
  running_.clear();
  spare_.clear();
  for (auto& [transfer, result] : cancelled) {
    transfer->finish(std::move(result));
  }
}

template <typename Work>
void MainLoopTransport::Core::onMainThread(const std::shared_ptr<Core>& core, Work work) {
  if (!MainLoop::shared().isMainThread()) {
    MainLoop::shared().post([core, work = std::move(work)] { work(*core); }, "URLSession transfer",
                            std::source_location::current());
  } else if (core->depth_ > 0) {
    core->deferred_.emplace_back([core, work = std::move(work)] { work(*core); });
  } else {
    work(*core);
  }
}

template <typename Work>
void MainLoopTransport::Core::onMainThread(const std::weak_ptr<Core>& core, Work work) {
  if (MainLoop::shared().isMainThread()) {
    if (const auto alive = core.lock()) {
      onMainThread(alive, std::move(work));
    }
    return;
  }
  MainLoop::shared().post(
      [core, work = std::move(work)] {
        if (const auto alive = core.lock()) {
          work(*alive);
        }
      },
      "URLSession transfer", std::source_location::current());
}

void MainLoopTransport::Core::start(const std::shared_ptr<TransportTransfer>& transfer) {
  const auto keep = shared_from_this();
  if (multi_ == nullptr || transfer->isCancelled()) {
    const TransportRequest& request = transfer->request();
    const long code = multi_ == nullptr ? NSURLErrorUnknown : NSURLErrorCancelled;
    transfer->finish(TransportResult::failure(makeURLError(code, request.url, request.host)));
    return;
  }
  std::unique_ptr<CurlEasyHandle> easy = takeHandle();
  if (const std::optional<long> refusal = easy->load(transfer, cookies_)) {
    TransportResult outcome = easy->failure(*refusal);
    keepHandle(std::move(easy));
    transfer->finish(std::move(outcome));
    return;
  }
  CURL* const handle = easy->handle();
  Running& entry = running_[handle];
  entry.easy = std::move(easy);
  armIdleTimer(handle, entry);
  curl_multi_add_handle(multi_, handle);
  // Runs at once when cancelled meanwhile.
  transfer->setCancelHandler([weakCore = weak_from_this(), handle, weakTransfer = std::weak_ptr(transfer)] {
    onMainThread(weakCore, [handle, weakTransfer](Core& core) {
      if (Running* const cancelled = core.entryFor(handle, weakTransfer)) {
        core.finish(handle, cancelled->easy->failure(NSURLErrorCancelled));
      }
    });
  });
  // A new transfer's first step is due at once: taken now rather than on the
  // loop's next turn. It goes no further than the network lets it without
  // waiting (a handshake needs the server's answer, so no trust question is
  // asked from here).
  act(CURL_SOCKET_TIMEOUT, 0);
}

void MainLoopTransport::Core::park(CURL* easy, Running& entry) {
  curl_multi_remove_handle(multi_, easy);
  entry.parked = true;
  // Runs at once when the verdict came meanwhile.
  entry.easy->transfer()->setLateVerdictHandler(
      [weakCore = weak_from_this(), easy, weakTransfer = std::weak_ptr(entry.easy->transfer())] {
        onMainThread(weakCore, [easy, weakTransfer](Core& core) {
          if (Running* const waiting = core.entryFor(easy, weakTransfer); waiting && waiting->parked) {
            core.connectAgain(easy, *waiting);
          }
        });
      });
}

MainLoopTransport::Core::Running* MainLoopTransport::Core::entryFor(CURL* easy,
                                                                    const std::weak_ptr<TransportTransfer>& transfer) {
  const auto found = running_.find(easy);
  if (found == running_.end() || found->second.easy->transfer() != transfer.lock()) {
    return nullptr;  // finished, and perhaps the handle serves another request now
  }
  return &found->second;
}

int MainLoopTransport::Core::onSocket(CURL*, curl_socket_t socket, int what, void* core, void*) {
  auto* self = static_cast<Core*>(core);
  if (what == CURL_POLL_REMOVE) {
    self->reactor_.unwatch(socket);
    return 0;
  }
  const short events =
      static_cast<short>(((what & CURL_POLL_IN) != 0 ? POLLIN : 0) | ((what & CURL_POLL_OUT) != 0 ? POLLOUT : 0));
  self->reactor_.watch(socket, events, [self, socket](short ready) { self->act(socket, curlEvents(ready)); });
  return 0;
}

int MainLoopTransport::Core::onTimer(CURLM*, long milliseconds, void* core) {
  auto* self = static_cast<Core*>(core);
  if (self->curlTimer_) {
    self->reactor_.cancel(*self->curlTimer_);
    self->curlTimer_.reset();
  }
  if (milliseconds >= 0) {
    self->curlTimer_ =
        self->reactor_.schedule(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds), [self] {
          self->curlTimer_.reset();
          self->act(CURL_SOCKET_TIMEOUT, 0);
        });
  }
  return 0;
}

void MainLoopTransport::Core::act(curl_socket_t socket, int events) {
  const auto keep = shared_from_this();
  ++depth_;
  int running = 0;
  curl_multi_socket_action(multi_, socket, events, &running);
  --depth_;
  collectFinished();
  runDeferred();
}

void MainLoopTransport::Core::collectFinished() {
  // Taken first: finishing runs the owners' code, which may start requests.
  std::vector<std::pair<CURL*, CURLcode>> done;
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
    if (message->msg == CURLMSG_DONE) {
      done.emplace_back(message->easy_handle, message->data.result);
    }
  }
  for (const auto& [easy, code] : done) {
    const auto found = running_.find(easy);
    if (found == running_.end()) {
      continue;
    }
    Running& entry = found->second;
    if (entry.easy->trustGate().awaitsVerdict()) {
      park(easy, entry);
      continue;
    }
    finish(easy, entry.easy->result(code));
  }
}

void MainLoopTransport::Core::runDeferred() {
  while (!deferred_.empty()) {
    std::vector<std::function<void()>> work;
    work.swap(deferred_);
    for (const auto& item : work) {
      item();
    }
  }
}

void MainLoopTransport::Core::connectAgain(CURL* easy, Running& entry) {
  entry.parked = false;
  entry.easy->trustGate().resumeWithVerdict();
  curl_multi_add_handle(multi_, easy);
}

void MainLoopTransport::Core::finish(CURL* easy, TransportResult result) {
  auto node = running_.extract(easy);
  if (node.empty()) {
    return;
  }
  Running& entry = node.mapped();
  if (!entry.parked) {
    curl_multi_remove_handle(multi_, easy);
  }
  reactor_.cancel(entry.idleTimer);
  const std::shared_ptr<TransportTransfer> transfer = entry.easy->transfer();
  keepHandle(std::move(entry.easy));
  transfer->finish(std::move(result));
}

void MainLoopTransport::Core::armIdleTimer(CURL* easy, Running& entry) {
  entry.idleTimer = reactor_.schedule(entry.easy->idleDeadline(), [this, easy] { onIdle(easy); });
}

void MainLoopTransport::Core::onIdle(CURL* easy) {
  const auto keep = shared_from_this();
  const auto found = running_.find(easy);
  if (found == running_.end()) {
    return;
  }
  Running& entry = found->second;
  if (std::chrono::steady_clock::now() < entry.easy->idleDeadline()) {
    armIdleTimer(easy, entry);  // it spoke since the timer was set
    return;
  }
  finish(easy, entry.easy->failure(NSURLErrorTimedOut));
}

std::unique_ptr<CurlEasyHandle> MainLoopTransport::Core::takeHandle() {
  if (spare_.empty()) {
    return std::make_unique<CurlEasyHandle>(ServerTrustGate::Waiting::never);
  }
  std::unique_ptr<CurlEasyHandle> easy = std::move(spare_.back());
  spare_.pop_back();
  return easy;
}

void MainLoopTransport::Core::keepHandle(std::unique_ptr<CurlEasyHandle> easy) {
  easy->unload();
  if (spare_.size() < kSpareHandles) {
    spare_.push_back(std::move(easy));
  }
}

MainLoopTransport::MainLoopTransport(Limits limits) {
  ensureCurlInitialized();
  core_ = std::make_shared<Core>(limits);
}

MainLoopTransport::~MainLoopTransport() {
  if (!MainLoop::shared().isMainThread()) {
    // Its sockets and timers are the main loop's: it closes there.
    MainLoop::shared().post([core = std::move(core_)] {}, "URLSession transport closing",
                            std::source_location::current());
  }
}

void MainLoopTransport::start(const std::shared_ptr<TransportTransfer>& transfer) {
  Core::onMainThread(core_, [transfer](Core& core) { core.start(transfer); });
}

}  // namespace platform::transport
