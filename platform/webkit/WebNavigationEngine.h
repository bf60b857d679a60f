#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Data.h"
#include "platform/foundation/NSError.h"
#include "platform/foundation/url/URL.h"
#include "platform/foundation/urlsession/HTTPURLResponse.h"
#include "platform/foundation/urlsession/URLSession.h"
#include "platform/objc/KeyValueObserving.h"
#include "platform/webkit/WKBackForwardList.h"
#include "platform/webkit/WKNavigationAction.h"

namespace platform {

class WKWebView;
class WKWebViewConfiguration;

// The navigations of one web view, a state machine on the main thread over
// the project's own URL session (one per web view, its cookies in the
// configuration's data store, its delegate calls on the main queue):
//
// 1. Every navigation action (a load, a link, a form, a redirect target,
//    the history) first goes to the navigation delegate's policy question
//    on a later turn; the answer may come from any thread and is acted on
//    on the main queue. Cancel ends the navigation without a word.
// 2. Allowed http(s): the navigation becomes provisional (`url` is its
//    request's, progress 0.1, `didStartProvisionalNavigation`) and its
//    request goes out; a newer provisional navigation fails the older one
//    with NSURLErrorCancelled. Any other scheme fails with
//    NSURLErrorUnsupportedURL.
// 3. Each new TLS connection's server-trust challenge goes to the delegate;
//    its answer may come from any thread; cancel fails the navigation with
//    NSURLErrorCancelled.
// 4. A redirect is never followed by the session: its target, custom
//    schemes included, is a new navigation action (type other) of the same
//    navigation, formed as a page follows it (to clear text, and with the
//    body to another origin, too); allowed, the navigation goes on there
//    (`didReceiveServerRedirectForProvisionalNavigation`). The 21st redirect
//    fails the navigation with NSURLErrorHTTPTooManyRedirects.
// 5. An answer (any status) commits: the history gains the page (or moves,
//    for back and forward; a reload keeps its place), the web view shows it, `didCommit`, the
//    progress by the bytes received when their count was announced, then
//    `didFinish` with progress 1.0.
//
// A navigation that ends otherwise leaves `url` at the page shown and the
// progress at 1.0. Pages and what they load are read up to
// PageLimits::answerBytes; a longer page fails with
// NSURLErrorDataLengthExceedsMaximum. The engine holds its web view weakly; its session's
// delegate and every answer hold the engine weakly. Main thread only.
class WebNavigationEngine : public std::enable_shared_from_this<WebNavigationEngine> {
public:
  WebNavigationEngine(std::weak_ptr<WKWebView> webView, std::shared_ptr<WKWebViewConfiguration> configuration);
  ~WebNavigationEngine();
  WebNavigationEngine(const WebNavigationEngine&) = delete;
  WebNavigationEngine& operator=(const WebNavigationEngine&) = delete;

  // Starts a navigation with `action`; `historyItem` is the page a back or
  // forward navigation goes to.
  std::shared_ptr<WKNavigation> navigate(std::shared_ptr<WKNavigationAction> action,
                                         std::shared_ptr<WKBackForwardListItem> historyItem = nullptr);
  // Ends the navigation under way: a provisional one fails with NSURLErrorCancelled.
  void stopLoading();
  // Loads what a page names (a picture, a style sheet) through the page's
  // session, outside the navigations: the body of a 2xx answer, else nil.
  void loadSubresource(const URL& url, std::function<void(std::optional<Data>)> completion);

  const std::optional<URL>& url() const { return url_.get(); }
  [[nodiscard]] std::shared_ptr<NSKeyValueObservation> observeURL(
      NSKeyValueObservingOptions options, ObservableProperty<std::optional<URL>>::Callback callback) {
    return url_.observe(options, std::move(callback));
  }
  const std::optional<std::string>& title() const { return title_; }
  bool isLoading() const { return provisional_ != nullptr; }
  double estimatedProgress() const { return progress_.get(); }
  [[nodiscard]] std::shared_ptr<NSKeyValueObservation> observeEstimatedProgress(
      NSKeyValueObservingOptions options, ObservableProperty<double>::Callback callback) {
    return progress_.observe(options, std::move(callback));
  }
  const std::shared_ptr<WKBackForwardList>& backForwardList() const { return history_; }
  const std::shared_ptr<HTTPURLResponse>& pageResponse() const { return pageResponse_; }
  const std::optional<Data>& pageData() const { return pageData_; }

private:
  struct Navigation;
  class SessionDelegate;

  void askPolicy(const std::shared_ptr<Navigation>& navigation, std::shared_ptr<WKNavigationAction> action);
  void policyDecided(const std::shared_ptr<Navigation>& navigation, std::uint64_t question,
                     WKNavigationActionPolicy policy);
  void begin(const std::shared_ptr<Navigation>& navigation);
  void openNewWindow(const std::shared_ptr<Navigation>& navigation);
  void sendHop(const std::shared_ptr<Navigation>& navigation);
  void hopAnswered(const std::shared_ptr<Navigation>& navigation, std::optional<Data> data,
                   std::shared_ptr<URLResponse> response, std::optional<NSError> error);
  void commit(const std::shared_ptr<Navigation>& navigation, std::shared_ptr<HTTPURLResponse> response, Data data);
  void fail(const std::shared_ptr<Navigation>& navigation, const NSError& error);
  // The provisional navigation ends: `url` back at the page shown, progress full.
  void endProvisional(const std::shared_ptr<Navigation>& navigation);
  void challenge(const URLAuthenticationChallenge& challenge, URLSessionChallengeCompletionHandler completion);
  void setProgress(double progress);
  void setURL(std::optional<URL> url);
  const std::shared_ptr<URLSession>& session();

  std::weak_ptr<WKWebView> webView_;
  std::shared_ptr<WKWebViewConfiguration> configuration_;
  std::shared_ptr<URLSession> session_;
  std::shared_ptr<WKBackForwardList> history_ = make<WKBackForwardList>();
  // The latest navigation whose first policy question is open, and the one loading.
  std::shared_ptr<Navigation> deciding_;
  std::shared_ptr<Navigation> provisional_;
  std::uint64_t questions_ = 0;
  ObservableProperty<std::optional<URL>> url_{std::nullopt};
  std::optional<std::string> title_;
  ObservableProperty<double> progress_{0};
  std::shared_ptr<HTTPURLResponse> pageResponse_;
  std::optional<Data> pageData_;
};

}  // namespace platform
