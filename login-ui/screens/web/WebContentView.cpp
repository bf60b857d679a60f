/*
 * Builds the web module's view lazily and wires it to the controller reached through the weak
 * delegate. Setup adds the web view, makes the controller its navigation and UI delegate where it
 * plays those roles, and puts the close button, bottom line and progress bar on the controller's
 * navigation item and bar. An observation of the web view's estimated progress drives the progress
 * bar. Title and back-button calls go to the navigation item, and bar-button taps go back to the
 * delegate.
 */
#include "login-ui/screens/web/WebContentView.h"

#include <vector>

#include "core/appearance/Palette.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/uikit/UILayoutGuide.h"
#include "platform/uikit/controllers/UINavigationBar.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"

namespace morvik {
namespace {

// The bottom line's height; the progress bar's bottom is raised by the same amount above the
// navigation bar's bottom.
constexpr platform::CGFloat kBottomLineHeight = 1.0;
// Seconds a full progress bar stays shown before it hides and resets.
constexpr platform::TimeInterval kProgressLingers = 1.0;

}  // namespace

WebContentView::~WebContentView() {
  // Stops the estimated-progress observation along with the view.
  if (observerWebViewEstimatedProgress_) {
    observerWebViewEstimatedProgress_->invalidate();
  }
}

const std::shared_ptr<platform::WKWebView>& WebContentView::webView() {
  // Made once; configureWebView lets each subclass finish it after the common settings.
  if (!webView_) {
    webView_ = platform::make<platform::WKWebView>(platform::CGRect::zero(),
                                                   platform::make<platform::WKWebViewConfiguration>());
    webView_->setAllowsBackForwardNavigationGestures(true);
    webView_->setOpaque(false);
    configureWebView(*webView_);
  }
  return webView_;
}

const std::shared_ptr<platform::UIBarButtonItem>& WebContentView::closeBarButton() {
  if (!closeBarButton_) {
    closeBarButton_ = makeCloseBarButton();
  }
  return closeBarButton_;
}

const std::shared_ptr<platform::UIBarButtonItem>& WebContentView::backBarButton() {
  if (!backBarButton_) {
    backBarButton_ = makeBackBarButton();
  }
  return backBarButton_;
}

const std::shared_ptr<platform::UIProgressView>& WebContentView::progressView() {
  if (!progressView_) {
    progressView_ = platform::make<platform::UIProgressView>(platform::UIProgressViewStyle::bar);
    progressView_->setProgressTintColor(platform::UIColor::systemBlue());
    progressView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  }
  return progressView_;
}

std::shared_ptr<platform::UIViewController> WebContentView::controller() const {
  // The delegate counts as the controller only when it is also a view controller; otherwise, or
  // once it is released, this is null and the title, buttons and bars are skipped.
  return std::dynamic_pointer_cast<platform::UIViewController>(delegate_.lock());
}

void WebContentView::setup(const std::shared_ptr<BaseWebViewDelegateProtocol>& delegate) {
  delegate_ = delegate;
  setBackgroundColor(navigationColor_);
  const auto& web = webView();
  addSubview(web);
  const auto owner = controller();
  // The controller becomes the web view's navigation and UI delegate only for the roles it
  // implements.
  if (const auto webDelegate = std::dynamic_pointer_cast<platform::WKNavigationDelegate>(owner)) {
    web->setNavigationDelegate(webDelegate);
  }
  if (const auto uiDelegate = std::dynamic_pointer_cast<platform::WKUIDelegate>(owner)) {
    web->setUIDelegate(uiDelegate);
  }
  if (owner) {
    owner->navigationItem()->setRightBarButtonItem(closeBarButton());
  }
  const auto navigation = owner ? owner->navigationController() : nullptr;
  // Without a navigation controller there is no bar, so the line, progress bar, observation and
  // their constraints are all skipped.
  if (navigation) {
    addBottomLine(*navigation, Palette::separatorLine(), kBottomLineHeight);
    navigation->navigationBar()->addSubview(progressView());
    observeProgress();
  }

  web->setTranslatesAutoresizingMaskIntoConstraints(false);
  std::vector<std::shared_ptr<platform::NSLayoutConstraint>> constraints = {
      web->topAnchor()->constraintEqualToAnchor(safeAreaLayoutGuide()->topAnchor()),
      web->rightAnchor()->constraintEqualToAnchor(rightAnchor()),
      web->leftAnchor()->constraintEqualToAnchor(leftAnchor()),
      web->bottomAnchor()->constraintEqualToAnchor(bottomAnchor()),
  };
  if (navigation) {
    const auto& bar = navigation->navigationBar();
    constraints.push_back(progressView()->leadingAnchor()->constraintEqualToAnchor(bar->leadingAnchor()));
    constraints.push_back(progressView()->trailingAnchor()->constraintEqualToAnchor(bar->trailingAnchor()));
    constraints.push_back(
        progressView()->bottomAnchor()->constraintEqualToAnchor(bar->bottomAnchor(), -kBottomLineHeight));
  }
  platform::NSLayoutConstraint::activateConstraints(constraints);
}

void WebContentView::observeProgress() {
  // A repeated setup replaces the earlier observation rather than adding a second one.
  if (observerWebViewEstimatedProgress_) {
    observerWebViewEstimatedProgress_->invalidate();
  }
  observerWebViewEstimatedProgress_ = webView()->observeEstimatedProgress(
      platform::NSKeyValueObservingOptions::newValue,
      [weak = platform::weakFrom(this)](const platform::NSKeyValueObservedChange<double>& change) {
        const auto self = weak.lock();
        if (self && change.newValue) {
          self->progressChanged(*change.newValue);
        }
      });
}

void WebContentView::progressChanged(double progress) {
  const auto& bar = progressView();
  bar->setHidden(false);
  bar->setProgress(static_cast<float>(progress), true);
  // At 1.0 or more the bar stays full for a second, then is hidden and reset to 0 without
  // animation; a value such as 0.4 only moves the bar.
  if (progress >= 1.0) {
    platform::DispatchQueue::main()->asyncAfter(platform::DispatchTime::now() + kProgressLingers,
                                                [weak = platform::weakFrom(this)] {
                                                  if (const auto self = weak.lock()) {
                                                    self->progressView()->setHidden(true);
                                                    self->progressView()->setProgress(0, false);
                                                  }
                                                });
  }
}

void WebContentView::setTitle(std::optional<std::string> title, std::optional<std::string> subtitle) {
  if (const auto owner = controller()) {
    // The subclass turns the title and subtitle into the two navigation title lines.
    const auto [first, second] = titleLines(std::move(title), std::move(subtitle));
    setTwoLineTitle(*owner->navigationItem(), first, second);
  }
}

void WebContentView::showBackButton() {
  if (const auto owner = controller()) {
    owner->navigationItem()->setLeftBarButtonItem(backBarButton());
  }
}

void WebContentView::hideBackButton() {
  if (const auto owner = controller()) {
    owner->navigationItem()->setLeftBarButtonItem(nullptr);
  }
}

void WebContentView::closeBarButtonAction() {
  // Taps go nowhere once the delegate is released.
  if (const auto delegate = delegate_.lock()) {
    delegate->closeButtonTapped();
  }
}

void WebContentView::backBarButtonAction() {
  if (const auto delegate = delegate_.lock()) {
    delegate->backButtonTapped();
  }
}

}  // namespace morvik
