/*
 * The in-app browser's view is a bar holding a Done button and a host label, over a web view with
 * a non-persistent data store. The constructor rejects URLs that are not http or https. loadView
 * builds the views, and viewDidLoad starts observing the web view's URL and loads the page. Layout
 * places the bar and web view below the safe-area top. Done pops or dismisses the controller, then
 * tells the delegate. Tints are reapplied on every set once the bar exists.
 */
#include "platform/safariservices/SFSafariViewController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/foundation/NSException.h"
#include "platform/swift/String.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/controllers/UINavigationController.h"

namespace platform {

SFSafariViewController::SFSafariViewController(URL url) : url_(std::move(url)) {
  // Lowercasing lets HTTPS or Http pass; a URL without a scheme compares as empty and is rejected.
  const std::string scheme = lowercased(url_.scheme().value_or(""));
  if (scheme != "http" && scheme != "https") {
    NSException{std::string(NSInvalidArgumentException),
                "The specified URL has an unsupported scheme. Only HTTP and HTTPS URLs are supported."}
        .raise();
  }
}

void SFSafariViewController::loadView() {
  auto root = make<UIView>();
  root->setBackgroundColor(UIColor::systemBackground());
  bar_ = make<UIView>();
  doneButton_ = make<UIButton>();
  doneButton_->setTitle("Done", UIControlState::normal());
  doneButton_->titleLabel()->setFont(UIFont::boldSystemFont(17));
  doneButton_->addTarget(sharedFrom(this), Selector::of("doneTapped", &SFSafariViewController::doneTapped),
                         UIControlEvents::touchUpInside());
  hostLabel_ = make<UILabel>();
  hostLabel_->setFont(UIFont::systemFont(15));
  hostLabel_->setTextColor(UIColor::label());
  hostLabel_->setTextAlignment(NSTextAlignment::center);
  auto configuration = make<WKWebViewConfiguration>();
  // A non-persistent data store keeps this browser's cookies and storage apart from every other
  // web view.
  configuration->setWebsiteDataStore(WKWebsiteDataStore::nonPersistent());
  webView_ = make<WKWebView>(CGRect{}, std::move(configuration));
  bar_->addSubview(doneButton_);
  bar_->addSubview(hostLabel_);
  root->addSubview(webView_);
  // The bar is added after the web view, so it is drawn above it.
  root->addSubview(bar_);
  setView(std::move(root));
  // Tints set before the view loaded were only stored; this applies them now.
  applyTints();
}

void SFSafariViewController::applyTints() {
  // Before loadView the bar is null, so the tint setters only store the colour.
  if (bar_) {
    // A nil tint falls back to a near-white bar and a system-blue Done title.
    bar_->setBackgroundColor(preferredBarTintColor_ ? preferredBarTintColor_ : UIColor::withWhite(0.97, 1));
    doneButton_->setTitleColor(preferredControlTintColor_ ? preferredControlTintColor_ : UIColor::systemBlue(),
                               UIControlState::normal());
  }
}

void SFSafariViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  // The capture is weak so that the observation, which this controller holds, does not keep the
  // controller alive.
  const std::weak_ptr<SFSafariViewController> weakSelf =
      std::static_pointer_cast<SFSafariViewController>(sharedFrom(this));
  urlObservation_ = webView_->observeURL(NSKeyValueObservingOptions::newValue,
                                         [weakSelf](const NSKeyValueObservedChange<std::optional<URL>>& change) {
                                           // A change carrying no new URL leaves the label as it
                                           // was.
                                           if (const auto self = weakSelf.lock(); self && change.newValue) {
                                             self->showHost(*change.newValue);
                                           }
                                         });
  // Shows the requested host at once, before the first navigation reports a URL.
  showHost(url_);
  webView_->load(URLRequest(url_));
}

void SFSafariViewController::viewDidLayoutSubviews() {
  UIViewController::viewDidLayoutSubviews();
  const CGRect bounds = view()->bounds();
  const CGFloat top = view()->safeAreaInsets().top;
  // Example: a safe-area top of 47 in a 390×844 view gives a 390×91 bar, a label 230 wide at x 80,
  // and a web view starting at y 91 that is 753 high.
  bar_->setFrame({{0, 0}, {bounds.size.width, top + barHeight}});
  doneButton_->setFrame({{8, top}, {64, barHeight}});
  // The 80-point margin on each side keeps the label clear of Done; max prevents a negative width
  // in views under 160 wide.
  hostLabel_->setFrame({{80, top}, {std::max<CGFloat>(0, bounds.size.width - 160), barHeight}});
  webView_->setFrame(
      {{0, top + barHeight}, {bounds.size.width, std::max<CGFloat>(0, bounds.size.height - top - barHeight)}});
}

void SFSafariViewController::showHost(const std::optional<URL>& url) {
  // A URL without a host clears the label.
  hostLabel_->setText(url ? url->host() : std::nullopt);
}

void SFSafariViewController::doneTapped(UIControl&) { simulateDone(); }

void SFSafariViewController::simulateDone() {
  const std::weak_ptr<SFSafariViewController> weakSelf =
      std::static_pointer_cast<SFSafariViewController>(sharedFrom(this));
  const auto tellDelegate = [weakSelf] {
    if (const auto self = weakSelf.lock()) {
      if (const auto delegate = self->delegate()) {
        delegate->safariViewControllerDidFinish(*self);
      }
    }
  };
  // When pushed, the controller pops only if it is on top, and the delegate is told right after
  // the pop call rather than when it ends.
  if (const auto navigation = navigationController()) {
    if (navigation->topViewController().get() == this) {
      navigation->popViewController(true);
    }
    tellDelegate();
    return;
  }
  // When presented, the delegate hears only in the dismiss completion, and not at all if the
  // controller is gone by then.
  dismiss(true, tellDelegate);
}

}  // namespace platform
