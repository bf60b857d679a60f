/*
 * Builds each navigation the view can start (a load, a move in history, a reload, a tapped link, a
 * sent form) as a WKNavigationAction and hands it to the engine. The engine later calls
 * showCommittedPage, which turns the committed response and body into a WebPage inside the page
 * view. Layout runs from layoutSubviews, or from the page's own change callback, into layoutPage,
 * which sizes the page view and the scroll content together. Taps and typed text go to the page,
 * and what it answers may become a link or form navigation. The engine and both subviews exist
 * only once didInit has run, and every other method dereferences them.
 */
#include "platform/webkit/WKWebView.h"

#include <utility>

#include "platform/swift/String.h"
#include "platform/uikit/gestures/UITapGestureRecognizer.h"
#include "platform/uikit/scroll/UIScrollView.h"
#include "platform/webkit/WebNavigationEngine.h"
#include "platform/webkit/page/WebPage.h"
#include "platform/webkit/page/WebPageView.h"

namespace platform {

// A null configuration is replaced by a fresh default one, so configuration_ is never null.
WKWebView::WKWebView(const CGRect& frame, std::shared_ptr<WKWebViewConfiguration> configuration)
    : UIView(frame), configuration_(configuration ? std::move(configuration) : make<WKWebViewConfiguration>()) {}

WKWebView::~WKWebView() = default;

void WKWebView::didInit() {
  UIView::didInit();
  // The engine takes the view as a weak pointer (its constructor takes a weak_ptr), so the view
  // owning the engine makes no cycle.
  engine_ =
      std::make_shared<WebNavigationEngine>(std::static_pointer_cast<WKWebView>(sharedFrom(this)), configuration_);
  scrollView_ = make<UIScrollView>(CGRect{{0, 0}, bounds().size});
  // The scroll view fills the view and follows its resizes; the page view starts at the same size,
  // and layoutPage then sizes it to the content.
  scrollView_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth() | UIViewAutoresizing::flexibleHeight());
  addSubview(scrollView_);
  pageView_ = make<WebPageView>(CGRect{{0, 0}, bounds().size});
  scrollView_->addSubview(pageView_);
  const auto self = std::static_pointer_cast<WKWebView>(sharedFrom(this));
  pageView_->addGestureRecognizer(make<UITapGestureRecognizer>(self, &WKWebView::pageTapped));
}

// The engine must hold a response and body for the page it committed; without a response URL it
// returns early and the previous page stays shown.
void WKWebView::showCommittedPage() {
  const auto& response = engine_->pageResponse();
  const std::optional<Data>& data = engine_->pageData();
  if (!response || !response->url()) {
    return;
  }
  const std::weak_ptr<WebNavigationEngine> engine = engine_;
  // The page loads its pictures and style sheets through this loader; it holds the engine weakly,
  // so a page outliving the engine gets no callback.
  PageResources::Loader loader = [engine](const URL& url, PageResources::LoadCompletion completion) {
    if (const auto loading = engine.lock()) {
      loading->loadSubresource(url, std::move(completion));
    }
  };
  const std::weak_ptr<WKWebView> weakSelf = std::static_pointer_cast<WKWebView>(sharedFrom(this));
  // The page calls this when its content changes, for example when a picture arrives; the view is
  // held weakly so the page does not keep it alive.
  auto changed = [weakSelf] {
    if (const auto self = weakSelf.lock()) {
      self->layoutPage();
    }
  };
  // The type is lowercased before matching, so "Text/HTML" counts as HTML; a missing type becomes
  // "" and gives an empty page.
  const std::string mimeType = lowercased(response->mimeType().value_or(""));
  const std::string_view body = data ? data->stringView() : std::string_view();
  std::shared_ptr<WebPage> page;
  // Any type containing "html", e.g. "text/html" or "application/xhtml+xml", is parsed; another
  // "text/" type such as "text/plain" is shown as plain text; anything else, e.g. "image/png",
  // gets an empty page.
  if (mimeType.find("html") != std::string::npos) {
    page = std::make_shared<WebPage>(*response->url(), body, std::move(loader), std::move(changed));
  } else if (mimeType.rfind("text/", 0) == 0) {
    page = WebPage::plainText(*response->url(), body, std::move(loader), std::move(changed));
  } else {
    page = std::make_shared<WebPage>(*response->url(), "", std::move(loader), std::move(changed));
  }
  pageView_->setPage(std::move(page));
  // A new page starts scrolled to its top before it is laid out.
  scrollView_->setContentOffset({0, 0});
  layoutPage();
}

void WKWebView::layoutSubviews() {
  UIView::layoutSubviews();
  layoutPage();
}

void WKWebView::layoutPage() {
  const CGSize viewport = scrollView_->bounds().size;
  const auto& page = pageView_->page();
  // Without a page the content is just the viewport's size, so nothing scrolls.
  const CGSize content = page ? page->layout(viewport) : viewport;
  pageView_->setFrame({{0, 0}, content});
  scrollView_->setContentSize(content);
}

void WKWebView::pageTapped(UIGestureRecognizer& recognizer) {
  const auto& page = pageView_->page();
  // Only a tap that has ended acts on the page.
  if (!page || recognizer.state() != UIGestureRecognizerState::ended) {
    return;
  }
  // The location is taken in the page view's coordinates, so the scroll offset is already
  // included.
  const PageTap tap = page->tap(recognizer.location(pageView_.get()));
  // When the page reports both a link and a submission, the link wins.
  if (tap.link) {
    activateLink(*tap.link, tap.newWindow);
  } else if (tap.submission) {
    submitForm(tap.submission->url, tap.submission->method, tap.submission->body);
  }
}

bool WKWebView::hasFocusedField() const {
  const auto& page = pageView_->page();
  return page && page->hasFocusedField();
}

void WKWebView::insertText(const std::string& text) {
  const auto& page = pageView_->page();
  if (!page) {
    return;
  }
  // The page answers with a submission when the text ends the field's input (the return key), and
  // that becomes a form navigation.
  if (const auto submission = page->insertText(text)) {
    submitForm(submission->url, submission->method, submission->body);
  }
}

void WKWebView::deleteBackward() {
  if (const auto& page = pageView_->page()) {
    page->deleteBackward();
  }
}

std::optional<std::string> WKWebView::fieldValueAt(CGPoint point) const {
  const auto& page = pageView_->page();
  // The point is in the web view's coordinates and is converted into the page view's, which
  // accounts for scrolling.
  return page ? page->fieldValueAt(pageView_->convertFrom(point, this)) : std::nullopt;
}

std::shared_ptr<WKNavigation> WKWebView::load(URLRequest request) {
  auto frame = make<WKFrameInfo>(request);
  // A load comes from outside the page, so the action has no source frame.
  return engine_->navigate(
      make<WKNavigationAction>(std::move(request), WKNavigationType::other, std::move(frame), nullptr));
}

// An offset of -1 is back and 1 is forward; with no item there, nothing starts and nil is
// returned. The item goes to the engine so the commit moves the history to it instead of pushing a
// new entry.
std::shared_ptr<WKNavigation> WKWebView::navigateInHistory(int offset) {
  const auto item = engine_->backForwardList()->itemAt(offset);
  if (!item) {
    return nullptr;
  }
  URLRequest request(item->url());
  auto frame = make<WKFrameInfo>(request);
  return engine_->navigate(
      make<WKNavigationAction>(std::move(request), WKNavigationType::backForward, std::move(frame), nullptr), item);
}

std::shared_ptr<WKNavigation> WKWebView::goBack() { return navigateInHistory(-1); }

std::shared_ptr<WKNavigation> WKWebView::goForward() { return navigateInHistory(1); }

std::shared_ptr<WKNavigation> WKWebView::reload() {
  const auto item = engine_->backForwardList()->currentItem();
  if (!item) {
    return nullptr;
  }
  // The request is rebuilt from the URL alone, so a form's method and body are not sent again; the
  // reload type makes the commit replace the current history entry.
  URLRequest request(item->url());
  auto frame = make<WKFrameInfo>(request);
  return engine_->navigate(
      make<WKNavigationAction>(std::move(request), WKNavigationType::reload, std::move(frame), nullptr));
}

void WKWebView::stopLoading() { engine_->stopLoading(); }

std::optional<URL> WKWebView::url() const { return engine_->url(); }

std::shared_ptr<NSKeyValueObservation> WKWebView::observeURL(
    NSKeyValueObservingOptions options, ObservableProperty<std::optional<URL>>::Callback callback) {
  return engine_->observeURL(options, std::move(callback));
}

std::optional<std::string> WKWebView::title() const { return engine_->title(); }

bool WKWebView::isLoading() const { return engine_->isLoading(); }

bool WKWebView::canGoBack() const { return engine_->backForwardList()->backItem() != nullptr; }

bool WKWebView::canGoForward() const { return engine_->backForwardList()->forwardItem() != nullptr; }

const std::shared_ptr<WKBackForwardList>& WKWebView::backForwardList() const { return engine_->backForwardList(); }

double WKWebView::estimatedProgress() const { return engine_->estimatedProgress(); }

std::shared_ptr<NSKeyValueObservation> WKWebView::observeEstimatedProgress(
    NSKeyValueObservingOptions options, ObservableProperty<double>::Callback callback) {
  return engine_->observeEstimatedProgress(options, std::move(callback));
}

std::shared_ptr<WKFrameInfo> WKWebView::pageFrame() const {
  const auto& response = engine_->pageResponse();
  // Nil before the first commit, so actions started then carry no source frame.
  if (!response || !response->url()) {
    return nullptr;
  }
  return make<WKFrameInfo>(URLRequest(*response->url()));
}

std::shared_ptr<WKNavigation> WKWebView::activateLink(const URL& url, bool newWindow) {
  URLRequest request(url);
  // A null target frame is what makes the engine offer the navigation to the UI delegate for a new
  // window instead of loading it here.
  auto target = newWindow ? nullptr : make<WKFrameInfo>(request);
  return engine_->navigate(
      make<WKNavigationAction>(std::move(request), WKNavigationType::linkActivated, std::move(target), pageFrame()));
}

std::shared_ptr<WKNavigation> WKWebView::submitForm(const URL& url, const std::string& method,
                                                    std::optional<Data> body) {
  URLRequest request(url);
  request.setHTTPMethod(method);
  // The content type is set only when there is a body; a GET without a body gets no such header.
  if (body) {
    request.setValue("application/x-www-form-urlencoded", "Content-Type");
    request.setHTTPBody(std::move(*body));
  }
  auto target = make<WKFrameInfo>(request);
  return engine_->navigate(
      make<WKNavigationAction>(std::move(request), WKNavigationType::formSubmitted, std::move(target), pageFrame()));
}

std::shared_ptr<WKNavigation> WKWebView::simulateLinkClick(const URL& url, bool newWindow) {
  // Tests take the same path as a real tap on a link.
  return activateLink(url, newWindow);
}

std::shared_ptr<WKNavigation> WKWebView::simulateFormSubmit(const URL& url, const std::string& method, Data body) {
  return submitForm(url, method, std::move(body));
}

std::optional<Data> WKWebView::pageData() const { return engine_->pageData(); }

}  // namespace platform
