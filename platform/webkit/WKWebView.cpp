#include "platform/webkit/WKWebView.h"

#include <utility>

#include "platform/uikit/UIFont.h"
#include "platform/uikit/scroll/UIScrollView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/webkit/WebNavigationEngine.h"

namespace platform {

WKWebView::WKWebView(const CGRect& frame, std::shared_ptr<WKWebViewConfiguration> configuration)
    : UIView(frame), configuration_(configuration ? std::move(configuration) : make<WKWebViewConfiguration>()) {}

WKWebView::~WKWebView() = default;

void WKWebView::didInit() {
  UIView::didInit();
  engine_ = std::make_shared<WebNavigationEngine>(std::static_pointer_cast<WKWebView>(sharedFrom(this)),
                                                  configuration_);
  const auto flexible = UIViewAutoresizing::flexibleWidth() | UIViewAutoresizing::flexibleHeight();
  scrollView_ = make<UIScrollView>(CGRect{{0, 0}, bounds().size});
  scrollView_->setAutoresizingMask(flexible);
  addSubview(scrollView_);
  placeholder_ = make<UILabel>(CGRect{{0, 0}, bounds().size});
  placeholder_->setAutoresizingMask(flexible);
  placeholder_->setBackgroundColor(UIColor::systemGray()->withAlphaComponent(0.12));
  placeholder_->setTextColor(UIColor::systemGray());
  placeholder_->setFont(UIFont::systemFont(13));
  placeholder_->setTextAlignment(NSTextAlignment::center);
  placeholder_->setNumberOfLines(0);
  placeholder_->setLineBreakMode(NSLineBreakMode::byCharWrapping);
  scrollView_->addSubview(placeholder_);
  const std::weak_ptr<UILabel> placeholder = placeholder_;
  urlObservation_ = engine_->observeURL(NSKeyValueObservingOptions::newValue,
                                        [placeholder](const NSKeyValueObservedChange<std::optional<URL>>& change) {
                                          if (const auto label = placeholder.lock()) {
                                            const auto& url = *change.newValue;
                                            label->setText(url ? std::optional(url->absoluteString()) : std::nullopt);
                                          }
                                        });
}

std::shared_ptr<WKNavigation> WKWebView::load(URLRequest request) {
  auto frame = make<WKFrameInfo>(request);
  return engine_->navigate(make<WKNavigationAction>(std::move(request), WKNavigationType::other, std::move(frame), nullptr));
}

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
  URLRequest request(item->url());
  auto frame = make<WKFrameInfo>(request);
  return engine_->navigate(make<WKNavigationAction>(std::move(request), WKNavigationType::reload, std::move(frame), nullptr));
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
  if (!response || !response->url()) {
    return nullptr;
  }
  return make<WKFrameInfo>(URLRequest(*response->url()));
}

std::shared_ptr<WKNavigation> WKWebView::simulateLinkClick(const URL& url, bool newWindow) {
  URLRequest request(url);
  auto target = newWindow ? nullptr : make<WKFrameInfo>(request);
  return engine_->navigate(
      make<WKNavigationAction>(std::move(request), WKNavigationType::linkActivated, std::move(target), pageFrame()));
}

std::shared_ptr<WKNavigation> WKWebView::simulateFormSubmit(const URL& url, const std::string& method, Data body) {
  URLRequest request(url);
  request.setHTTPMethod(method);
  request.setValue("application/x-www-form-urlencoded", "Content-Type");
  request.setHTTPBody(std::move(body));
  auto target = make<WKFrameInfo>(request);
  return engine_->navigate(
      make<WKNavigationAction>(std::move(request), WKNavigationType::formSubmitted, std::move(target), pageFrame()));
}

std::optional<Data> WKWebView::pageData() const { return engine_->pageData(); }

}  // namespace platform
