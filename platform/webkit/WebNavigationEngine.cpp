/*
 * Runs a web view's navigations. Each navigate call wraps its action in a Navigation record, and
 * the delegate's policy is asked on a later turn of the main queue. On allow, the navigation
 * either goes to the UI delegate for a new window or begins as the engine's single provisional
 * navigation. Its hops are data tasks on a session made on first use, whose delegate refuses
 * automatic redirects: a redirect answer becomes a new policy question, and the final answer
 * commits history, title, URL, page and progress before didCommit and didFinish. A newer
 * navigation or stopLoading supersedes older ones, and late answers are dropped by checking
 * deciding_, provisional_ and numbered questions.
 */
#include "platform/webkit/WebNavigationEngine.h"

#include <algorithm>
#include <utility>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/foundation/urlsession/HTTPRedirection.h"
#include "platform/foundation/urlsession/URLError.h"
#include "platform/foundation/urlsession/URLSessionDataTask.h"
#include "platform/foundation/urlsession/URLSessionTaskDelegate.h"
#include "platform/swift/String.h"
#include "platform/webkit/HTMLTitle.h"
#include "platform/webkit/OneShotCompletion.h"
#include "platform/webkit/WKNavigationDelegate.h"
#include "platform/webkit/WKUIDelegate.h"
#include "platform/webkit/WKWebView.h"
#include "platform/webkit/WKWebViewConfiguration.h"
#include "platform/webkit/page/PageLimits.h"

namespace platform {
namespace {

// Where WebKit's progress starts and how far the bytes of a page take it
// before the finish fills the rest.
constexpr double initialProgress = 0.1;
// With these values, a commit whose body is 400 of an expected 1000 bytes shows 0.1 + 0.8 × 0.4 =
// 0.42 just before the finish sets 1.0.
constexpr double progressByBytes = 0.8;
// Browsers give up on a navigation after this many redirects.
constexpr int maximumRedirects = 20;

// The request a page's redirect answer leads to; nil for an answer that is
// not one. Its URL stands alone, without the page's as a base, as every URL
// a web view hands out does.
std::optional<URLRequest> redirectTarget(const URLRequest& request, const HTTPURLResponse& answer) {
  const std::optional<std::string> location = answer.value("Location");
  const std::optional<URL> resolved = location ? URL::fromString(*location, request.url()) : std::nullopt;
  const std::optional<URL> target = resolved ? URL::fromString(resolved->absoluteString()) : std::nullopt;
  // The status code and the web-page rule go to redirectedRequest, which gives the next request or
  // nil.
  return target ? redirectedRequest(request, answer.statusCode(), *target, RedirectFollower::webPage) : std::nullopt;
}

bool isWebScheme(const URL& url) {
  // The scheme is compared lowercased, and a URL without one counts as "", so only http and https
  // pass; any other scheme fails as unsupported.
  const std::string scheme = lowercased(url.scheme().value_or(""));
  return scheme == "http" || scheme == "https";
}

NSError urlError(long code, const URL& url) {
  // A URL without a host reports an empty host.
  return makeURLError(code, url.absoluteString(), url.host().value_or(""));
}

}  // namespace

struct WebNavigationEngine::Navigation {
  // One record per navigate call, kept across its redirects; the token is the identity delegates
  // see, and request starts as the action's request and is replaced by each allowed redirect.
  Navigation(std::shared_ptr<WKNavigationAction> firstAction, std::shared_ptr<WKBackForwardListItem> item)
      : action(std::move(firstAction)), historyItem(std::move(item)), request(action->request()) {}

  const std::shared_ptr<WKNavigation> token = make<WKNavigation>();
  const std::shared_ptr<WKNavigationAction> action;
  const std::shared_ptr<WKBackForwardListItem> historyItem;
  URLRequest request;                  // the hop under way
  std::optional<URLRequest> redirect;  // the next hop a redirect leads to, until its policy is decided
  int redirects = 0;
  std::shared_ptr<URLSessionDataTask> task;
  // An answer carrying an older number than this is ignored.
  std::uint64_t question = 0;  // the policy question that counts
};

// The session's delegate for the engine: challenges go to the web view's
// delegate, and no redirect is followed by the session.
class WebNavigationEngine::SessionDelegate : public URLSessionDelegate, public URLSessionTaskDelegate {
public:
  // The engine owns the session that holds this delegate, so the back-pointer is weak.
  explicit SessionDelegate(std::weak_ptr<WebNavigationEngine> engine) : engine_(std::move(engine)) {}

  void urlSessionDidReceiveChallenge(URLSession&, const URLAuthenticationChallenge& challenge,
                                     URLSessionChallengeCompletionHandler completionHandler) override {
    if (const auto engine = engine_.lock()) {
      engine->challenge(challenge, std::move(completionHandler));
    } else {
      // Once the engine is gone, a challenge is cancelled rather than given default handling.
      completionHandler(URLSessionAuthChallengeDisposition::cancelAuthenticationChallenge, nullptr);
    }
  }

  // The session never follows: the redirect comes back as the hop's answer,
  // and the engine offers its target to the policy as a page would follow it.
  void willPerformHTTPRedirection(URLSessionDataTask&, const HTTPURLResponse&, const URLRequest&,
                                  std::function<void(std::optional<URLRequest>)> completionHandler) override {
    // Refusing lets the 3xx answer reach the task's completion and hopAnswered.
    completionHandler(std::nullopt);
  }

private:
  std::weak_ptr<WebNavigationEngine> engine_;
};

WebNavigationEngine::WebNavigationEngine(std::weak_ptr<WKWebView> webView,
                                         std::shared_ptr<WKWebViewConfiguration> configuration)
    : webView_(std::move(webView)), configuration_(std::move(configuration)) {}

WebNavigationEngine::~WebNavigationEngine() {
  // A hop still in flight is cancelled; its completion would find the engine gone in any case.
  if (provisional_ && provisional_->task) {
    provisional_->task->cancel();
  }
}

const std::shared_ptr<URLSession>& WebNavigationEngine::session() {
  if (!session_) {
    // Cookies come from the configuration's data store, so web views sharing a store share
    // cookies; bodies are limited to PageLimits::answerBytes, and subresources use this same
    // session.
    URLSessionConfiguration configuration = URLSessionConfiguration::defaultConfiguration();
    configuration.httpShouldSetCookies = true;
    configuration.httpCookieStorage = configuration_->websiteDataStore()->httpCookieStorage();
    configuration.maximumResponseBodyLength = PageLimits::answerBytes;
    session_ = URLSession::make(configuration, std::make_shared<SessionDelegate>(weak_from_this()));
  }
  return session_;
}

std::shared_ptr<WKNavigation> WebNavigationEngine::navigate(std::shared_ptr<WKNavigationAction> action,
                                                            std::shared_ptr<WKBackForwardListItem> historyItem) {
  auto navigation = std::make_shared<Navigation>(std::move(action), std::move(historyItem));
  // A navigation still waiting for its first policy answer is dropped here without notice, having
  // never started; the provisional one keeps running until the new one is allowed and begins.
  deciding_ = navigation;
  askPolicy(navigation, navigation->action);
  // The token is returned before the delegate is asked, since the question runs on a later turn of
  // the main queue.
  return navigation->token;
}

void WebNavigationEngine::askPolicy(const std::shared_ptr<Navigation>& navigation,
                                    std::shared_ptr<WKNavigationAction> action) {
  // The counter is shared by all navigations; the navigation keeps only the number of its latest
  // question.
  const std::uint64_t question = ++questions_;
  navigation->question = question;
  const std::weak_ptr<WebNavigationEngine> weakSelf = weak_from_this();
  const std::weak_ptr<Navigation> weakNavigation = navigation;
  DispatchQueue::main()->async([weakSelf, weakNavigation, action = std::move(action), question] {
    const auto engine = weakSelf.lock();
    const auto asked = weakNavigation.lock();
    const auto webView = engine ? engine->webView_.lock() : nullptr;
    // By the time this runs, the web view or navigation may be gone, or a newer question may have
    // been asked; each case asks nothing.
    if (!webView || !asked || asked->question != question) {
      return;
    }
    // The handler holds the navigation weakly, so an answer arriving after it was dropped does
    // nothing; without a delegate the answer is allow at once.
    auto handler = makeOneShotCompletion<WKNavigationActionPolicy>(
        "-[WKNavigationDelegate webView:decidePolicyForNavigationAction:decisionHandler:]",
        [weakSelf, weakNavigation, question](WKNavigationActionPolicy policy) {
          const auto answered = weakSelf.lock();
          const auto decided = weakNavigation.lock();
          if (answered && decided) {
            answered->policyDecided(decided, question, policy);
          }
        });
    if (const auto delegate = webView->navigationDelegate()) {
      delegate->decidePolicyForNavigationAction(*webView, action, std::move(handler));
    } else {
      handler(WKNavigationActionPolicy::allow);
    }
  });
}

void WebNavigationEngine::policyDecided(const std::shared_ptr<Navigation>& navigation, std::uint64_t question,
                                        WKNavigationActionPolicy policy) {
  // This runs for a first question, while the navigation is still deciding_, or for a redirect
  // question of the provisional navigation.
  if (navigation->question != question) {
    return;
  }
  // Keeps the engine alive through the delegate calls below, even if one of them releases the web
  // view that owns it.
  const auto self = shared_from_this();
  if (navigation == deciding_) {
    deciding_.reset();
    // Cancelling a first question sends no notice, since nothing had started.
    if (policy == WKNavigationActionPolicy::cancel) {
      return;
    }
    if (!navigation->action->targetFrame()) {
      openNewWindow(navigation);
    } else {
      begin(navigation);
    }
    return;
  }
  if (navigation != provisional_ || !navigation->redirect) {
    return;  // superseded meanwhile
  }
  // A cancelled redirect ends the navigation with no failure notice; the URL returns to the shown
  // page and progress to 1.0.
  if (policy == WKNavigationActionPolicy::cancel) {
    endProvisional(navigation);
    return;
  }
  // The pending redirect becomes the hop under way and is cleared.
  navigation->request = *std::exchange(navigation->redirect, std::nullopt);
  if (!isWebScheme(navigation->request.url())) {
    fail(navigation, urlError(NSURLErrorUnsupportedURL, navigation->request.url()));
    return;
  }
  setURL(navigation->request.url());
  if (const auto webView = webView_.lock(); webView && webView->navigationDelegate()) {
    webView->navigationDelegate()->didReceiveServerRedirectForProvisionalNavigation(*webView, navigation->token);
  }
  // The redirect notice may have stopped the navigation, so it is checked again before sending.
  if (navigation == provisional_) {
    sendHop(navigation);
  }
}

void WebNavigationEngine::openNewWindow(const std::shared_ptr<Navigation>& navigation) {
  const auto webView = webView_.lock();
  const auto delegate = webView ? webView->uiDelegate() : nullptr;
  // Without a UI delegate, or when it returns nil, the navigation ends with no notice.
  if (!delegate) {
    return;
  }
  const auto created =
      delegate->createWebViewWith(*webView, configuration_, navigation->action, *make<WKWindowFeatures>());
  if (created) {
    // The new view loads the request as a plain load of its own, asking its own delegate's policy.
    created->load(navigation->action->request());
  }
}

void WebNavigationEngine::begin(const std::shared_ptr<Navigation>& navigation) {
  // A non-web URL fails here, before it can replace the navigation already running, which goes on.
  if (!isWebScheme(navigation->request.url())) {
    fail(navigation, urlError(NSURLErrorUnsupportedURL, navigation->request.url()));
    return;
  }
  if (const auto superseded = provisional_) {
    // The running navigation fails as cancelled before the new one takes its place, so the
    // delegate sees that failure before the new start.
    fail(superseded, urlError(NSURLErrorCancelled, superseded->request.url()));
  }
  provisional_ = navigation;
  setURL(navigation->request.url());
  setProgress(initialProgress);
  if (const auto webView = webView_.lock(); webView && webView->navigationDelegate()) {
    webView->navigationDelegate()->didStartProvisionalNavigation(*webView, navigation->token);
  }
  // The start notice may have stopped the navigation, so it is checked before sending.
  if (navigation == provisional_) {
    sendHop(navigation);
  }
}

void WebNavigationEngine::sendHop(const std::shared_ptr<Navigation>& navigation) {
  const std::weak_ptr<WebNavigationEngine> weakSelf = weak_from_this();
  const std::weak_ptr<Navigation> weakNavigation = navigation;
  // The task is kept so that endProvisional can cancel it.
  navigation->task = session()->dataTask(
      navigation->request, [weakSelf, weakNavigation](std::optional<Data> data, std::shared_ptr<URLResponse> response,
                                                      std::optional<NSError> error) {
        const auto engine = weakSelf.lock();
        const auto sent = weakNavigation.lock();
        if (engine && sent) {
          engine->hopAnswered(sent, std::move(data), std::move(response), std::move(error));
        }
      });
  // The task delegate is the SessionDelegate, so this hop's redirects are refused too.
  navigation->task->setDelegate(std::dynamic_pointer_cast<URLSessionTaskDelegate>(session()->delegate()));
  navigation->task->resume();
}

void WebNavigationEngine::hopAnswered(const std::shared_ptr<Navigation>& navigation, std::optional<Data> data,
                                      std::shared_ptr<URLResponse> response, std::optional<NSError> error) {
  // An answer for a navigation that is no longer provisional is dropped.
  if (navigation != provisional_) {
    return;
  }
  navigation->task.reset();
  auto answer = std::dynamic_pointer_cast<HTTPURLResponse>(response);
  if (error || !answer) {
    // A session error is passed on as it is; a non-HTTP answer without an error fails as a bad
    // server response.
    fail(navigation, error.value_or(urlError(NSURLErrorBadServerResponse, navigation->request.url())));
    return;
  }
  if (auto target = redirectTarget(navigation->request, *answer)) {
    // Twenty redirects are followed, and the 21st fails.
    if (++navigation->redirects > maximumRedirects) {
      fail(navigation, urlError(NSURLErrorHTTPTooManyRedirects, navigation->request.url()));
      return;
    }
    navigation->redirect = target;
    // The redirect is asked like a load: type other, targeting the main frame, with no source
    // frame; the navigation stays provisional while it waits.
    askPolicy(navigation,
              make<WKNavigationAction>(*target, WKNavigationType::other, make<WKFrameInfo>(*target), nullptr));
    return;
  }
  // Any HTTP status that is not a redirect, 404 and 500 included, commits as the page.
  commit(navigation, std::move(answer), std::move(data).value_or(Data()));
}

void WebNavigationEngine::commit(const std::shared_ptr<Navigation>& navigation,
                                 std::shared_ptr<HTTPURLResponse> response, Data data) {
  const auto self = shared_from_this();
  const bool html = response->mimeType() && response->mimeType()->find("html") != std::string::npos;
  title_ = html ? htmlTitle(data.stringView()) : std::nullopt;
  // The entry records the final URL, the first request's URL and the title.
  auto item = make<WKBackForwardListItem>(navigation->request.url(), navigation->action->request().url(), title_);
  // A back or forward move goes to its item, a reload replaces the current entry, and anything
  // else is pushed.
  if (navigation->historyItem) {
    history_->moveTo(*navigation->historyItem, std::move(item));
  } else if (navigation->action->navigationType() == WKNavigationType::reload) {
    history_->replaceCurrent(std::move(item));
  } else {
    history_->push(std::move(item));
  }
  setURL(navigation->request.url());
  const std::int64_t expected = response->expectedContentLength();
  const auto received = static_cast<double>(data.count());
  pageResponse_ = std::move(response);
  pageData_ = std::move(data);
  const auto webView = webView_.lock();
  if (webView) {
    // The page is shown before didCommit, so the delegate already sees it.
    webView->showCommittedPage();
  }
  if (webView && webView->navigationDelegate()) {
    webView->navigationDelegate()->didCommit(*webView, navigation->token);
  }
  // Even then the page stays committed and shown; only the progress and didFinish are skipped.
  if (navigation != provisional_) {
    return;  // the delegate moved on
  }
  // An unknown (-1) or zero expected length skips straight to 1.0; a body larger than expected is
  // capped at 0.9, and progress never goes backwards.
  if (expected > 0) {
    setProgress(std::max(progress_.get(),
                         initialProgress + progressByBytes * std::min(1.0, received / static_cast<double>(expected))));
  }
  provisional_.reset();
  setProgress(1.0);
  if (webView && webView->navigationDelegate()) {
    webView->navigationDelegate()->didFinish(*webView, navigation->token);
  }
}

void WebNavigationEngine::fail(const std::shared_ptr<Navigation>& navigation, const NSError& error) {
  const auto self = shared_from_this();
  // The delegate is told of the failure either way, but only the provisional navigation has its
  // task and state ended.
  if (navigation == provisional_) {
    endProvisional(navigation);
  }
  if (const auto webView = webView_.lock(); webView && webView->navigationDelegate()) {
    webView->navigationDelegate()->didFailProvisionalNavigation(*webView, navigation->token, error);
  }
}

void WebNavigationEngine::endProvisional(const std::shared_ptr<Navigation>& navigation) {
  // provisional_ is cleared first, so the cancelled task's completion finds it no longer
  // provisional in hopAnswered.
  provisional_.reset();
  if (const auto task = std::exchange(navigation->task, nullptr)) {
    task->cancel();
  }
  navigation->redirect.reset();
  const auto shown = history_->currentItem();
  // The URL returns to the current history item, or to nil when there is none.
  setURL(shown ? std::optional<URL>(shown->url()) : std::nullopt);
  setProgress(1.0);
}

void WebNavigationEngine::stopLoading() {
  // A navigation still waiting for its first answer is dropped silently; the provisional one fails
  // as cancelled.
  deciding_.reset();
  if (const auto navigation = provisional_) {
    fail(navigation, urlError(NSURLErrorCancelled, navigation->request.url()));
  }
}

void WebNavigationEngine::loadSubresource(const URL& url, std::function<void(std::optional<Data>)> completion) {
  const auto task =
      session()->dataTask(URLRequest(url), [completion = std::move(completion)](std::optional<Data> data,
                                                                                std::shared_ptr<URLResponse> response,
                                                                                std::optional<NSError> error) {
        const auto answer = std::dynamic_pointer_cast<HTTPURLResponse>(response);
        // Only a 2xx HTTP answer passes its data on; errors and other statuses give nil, and so
        // does a redirect, since it is refused here too.
        const bool succeeded = !error && answer && answer->statusCode() >= 200 && answer->statusCode() < 300;
        completion(succeeded ? std::move(data).value_or(Data()) : std::optional<Data>());
      });
  task->setDelegate(std::dynamic_pointer_cast<URLSessionTaskDelegate>(session()->delegate()));
  task->resume();
}

void WebNavigationEngine::challenge(const URLAuthenticationChallenge& challenge,
                                    URLSessionChallengeCompletionHandler completion) {
  const auto webView = webView_.lock();
  const auto delegate = webView ? webView->navigationDelegate() : nullptr;
  // Without a delegate, the challenge gets default handling.
  if (!delegate) {
    completion(URLSessionAuthChallengeDisposition::performDefaultHandling, nullptr);
    return;
  }
  delegate->didReceiveAuthenticationChallenge(
      *webView, challenge,
      makeOneShotCompletion<URLSessionAuthChallengeDisposition, std::shared_ptr<URLCredential>>(
          "-[WKNavigationDelegate webView:didReceiveAuthenticationChallenge:completionHandler:]",
          [completion = std::move(completion)](URLSessionAuthChallengeDisposition disposition,
                                               std::shared_ptr<URLCredential> credential) {
            completion(disposition, std::move(credential));
          }));
}

void WebNavigationEngine::setURL(std::optional<URL> url) {
  // Values are written only on a change, so observers hear only real changes.
  if (url != url_.get()) {
    url_.set(std::move(url));
  }
}

void WebNavigationEngine::setProgress(double progress) {
  // As with the URL, observers hear only a real change of progress.
  if (progress != progress_.get()) {
    progress_.set(progress);
  }
}

}  // namespace platform
