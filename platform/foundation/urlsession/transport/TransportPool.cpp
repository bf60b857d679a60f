/*
 * Queues transfers and hands each one to a worker thread, which runs it on its own
 * CurlMultiRunner. start queues a transfer under the mutex and calls dispatch, which matches
 * waiting transfers to idle workers within the per-host and worker limits. serve runs the transfer
 * without the lock, then frees its slot and dispatches again before finishing it. The cancel
 * handler removes only transfers still queued; the destructor cancels the running ones and joins
 * the workers.
 */
#include "platform/foundation/urlsession/transport/TransportPool.h"

#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/urlsession/URLError.h"
#include "platform/foundation/urlsession/transport/CookieJar.h"
#include "platform/foundation/urlsession/transport/CurlGlobal.h"
#include "platform/foundation/urlsession/transport/CurlMultiRunner.h"
#include "platform/swift/String.h"

namespace platform::transport {
namespace {

// Joins host and port, e.g. "example.com:443", so two ports of one host are counted apart.
std::string hostKey(const TransportRequest& request) {
  return lowercased(request.host) + ":" + std::to_string(request.port);
}

void finishCancelled(const std::shared_ptr<TransportTransfer>& transfer) {
  const TransportRequest& request = transfer->request();
  transfer->finish(TransportResult::failure(makeURLError(NSURLErrorCancelled, request.url, request.host)));
}

// assigned is set while the worker owns a transfer. lastHost outlives it, so dispatch can prefer
// this worker for that host.
struct Worker {
  std::thread thread;
  std::condition_variable wake;
  std::shared_ptr<TransportTransfer> assigned;
  std::string lastHost;
};

}  // namespace

// Shared with the worker threads, which may outlive the pool by a moment.
struct TransportPool::State {
  explicit State(Limits poolLimits) : limits(poolLimits) {}

  void dispatch();                                    // with `mutex` held
  void serve(const std::shared_ptr<Worker>& worker);  // a worker thread's life
  void cancelWaiting(const std::shared_ptr<TransportTransfer>& transfer);

  const Limits limits;
  const std::shared_ptr<CookieJar> cookies = std::make_shared<CookieJar>();
  std::mutex mutex;
  bool closing = false;
  std::deque<std::shared_ptr<TransportTransfer>> waiting;
  std::vector<std::shared_ptr<Worker>> workers;
  std::map<std::string, std::size_t> runningPerHost;
  // Lets dispatch give each new thread a shared_ptr, which keeps State alive until serve returns.
  std::weak_ptr<State> self;
};

void TransportPool::State::dispatch() {
  for (auto next = waiting.begin(); next != waiting.end();) {
    const std::string host = hostKey((*next)->request());
    // Skipped rather than blocking, so a full host does not hold up requests to other hosts queued
    // behind it.
    if (runningPerHost[host] >= limits.perHost) {
      ++next;
      continue;
    }
    std::shared_ptr<Worker> chosen;
    for (const auto& worker : workers) {
      // Takes the first idle worker, then switches to a later idle one with a matching host. With
      // idle A (host x) and B (host y), a request for y gets B.
      if (!worker->assigned && (!chosen || worker->lastHost == host)) {
        chosen = worker;
      }
    }
    if (!chosen && workers.size() < limits.workers) {
      chosen = workers.emplace_back(std::make_shared<Worker>());
      chosen->thread = std::thread([state = self.lock(), chosen] { state->serve(chosen); });
    }
    if (!chosen) {
      return;  // every worker is busy
    }
    chosen->assigned = *next;
    chosen->lastHost = host;
    ++runningPerHost[host];
    chosen->wake.notify_one();
    next = waiting.erase(next);
  }
}

void TransportPool::State::serve(const std::shared_ptr<Worker>& worker) {
  const auto runner = std::make_shared<CurlMultiRunner>();
  std::unique_lock lock(mutex);
  for (;;) {
    // Wakes on an assignment or on closing. A worker that has work still runs it while closing.
    worker->wake.wait(lock, [&] { return worker->assigned || closing; });
    if (!worker->assigned) {
      return;
    }
    std::shared_ptr<TransportTransfer> transfer = worker->assigned;
    lock.unlock();
    TransportResult outcome = runner->run(transfer, cookies);
    lock.lock();
    worker->assigned.reset();
    --runningPerHost[worker->lastHost];
    if (!closing) {
      // Once closing, no new work is handed out: the destructor has taken the queue.
      dispatch();
    }
    lock.unlock();
    // Idle before the owner hears of it, so its next request to this host
    // finds this worker and its open connection.
    transfer->finish(std::move(outcome));
    transfer.reset();
    lock.lock();
  }
}

void TransportPool::State::cancelWaiting(const std::shared_ptr<TransportTransfer>& transfer) {
  {
    std::lock_guard lock(mutex);
    const auto found = std::ranges::find(waiting, transfer);
    if (found == waiting.end()) {
      return;  // a worker has it, or it is done
    }
    waiting.erase(found);
  }
  // Finished outside the lock: the owner's code may call start, which takes the same mutex.
  finishCancelled(transfer);
}

TransportPool::TransportPool(Limits limits) : state_(std::make_shared<State>(limits)) { state_->self = state_; }

TransportPool::~TransportPool() {
  std::vector<std::shared_ptr<Worker>> workers;
  std::deque<std::shared_ptr<TransportTransfer>> waiting;
  std::vector<std::shared_ptr<TransportTransfer>> running;
  {
    std::lock_guard lock(state_->mutex);
    state_->closing = true;
    workers.swap(state_->workers);
    waiting.swap(state_->waiting);
    for (const auto& worker : workers) {
      if (worker->assigned) {
        running.push_back(worker->assigned);
      }
      worker->wake.notify_one();
    }
  }
  for (const auto& transfer : waiting) {
    finishCancelled(transfer);
  }
  for (const auto& transfer : running) {
    // Only asked to cancel: each worker still finishes its transfer, and the join below waits for
    // that.
    transfer->cancel();
  }
  for (const auto& worker : workers) {
    // The last owner may be a worker itself, finishing a request: it must
    // not wait for itself, and it ends on its own.
    if (worker->thread.get_id() == std::this_thread::get_id()) {
      worker->thread.detach();
    } else {
      worker->thread.join();
    }
  }
}

void TransportPool::start(const std::shared_ptr<TransportTransfer>& transfer) {
  ensureCurlInitialized();
  // Holds weak pointers only, so a transfer that outlives the pool neither keeps it alive nor
  // reaches it.
  transfer->setCancelHandler([state = std::weak_ptr(state_), weakTransfer = std::weak_ptr(transfer)] {
    const auto pool = state.lock();
    const auto cancelled = weakTransfer.lock();
    if (pool && cancelled) {
      pool->cancelWaiting(cancelled);
    }
  });
  {
    std::lock_guard lock(state_->mutex);
    // A transfer cancelled before it was queued finishes below, since cancelWaiting could not find
    // it.
    if (!state_->closing && !transfer->isCancelled()) {
      state_->waiting.push_back(transfer);
      state_->dispatch();
      return;
    }
  }
  finishCancelled(transfer);
}

}  // namespace platform::transport
