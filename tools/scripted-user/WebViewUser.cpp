/*
 * Plays the user inside a web view. It reads the page the web view holds now and fills its first
 * form with the typed values through FilledForm. It then has the web view submit the form as a
 * POST and returns the navigation that starts. lastAction_ is kept across calls, so a post to the
 * same action twice in a row is reported as the form shown again.
 */
#include "tools/scripted-user/WebViewUser.h"

#include <utility>

#include "platform/foundation/url/URL.h"
#include "platform/webkit/WKWebView.h"
#include "tools/scripted-user/FilledForm.h"

namespace morvik::scripted {

WebViewUser::WebViewUser(std::map<std::string, std::string> typedValues) : typedValues_(std::move(typedValues)) {}

platform::Result<std::shared_ptr<platform::WKNavigation>, std::string> WebViewUser::submitForm(
    platform::WKWebView& webView) {
  using Submitted = platform::Result<std::shared_ptr<platform::WKNavigation>, std::string>;
  const std::optional<platform::Data> page = webView.pageData();
  const std::optional<platform::URL> pageURL = webView.url();
  // The page's URL is needed as well, as the base for a relative action.
  if (!page || !pageURL) {
    return Submitted::failure("the web view shows no page");
  }
  const std::string html(page->stringView());
  platform::Result<FilledForm, std::string> form = FilledForm::fromPage(html, pageURL->absoluteString(), typedValues_);
  if (form.isFailure()) {
    return Submitted::failure(form.error());
  }
  if (form.value().method != "post") {
    return Submitted::failure(pageURL->absoluteString() + " has a form sent by \"" + form.value().method +
                              "\"; only post is scripted");
  }
  // Compared with the previous call's action, as ScriptedUserAgent does for its last submission.
  if (form.value().action == lastAction_) {
    return Submitted::failure(pageURL->absoluteString() + " shows the form it was sent again: " + html);
  }
  lastAction_ = form.value().action;
  // The body is URL-encoded exactly as FormHttpClient::postForm would send it.
  return Submitted::success(
      webView.simulateFormSubmit(*platform::URL::fromString(lastAction_), "POST",
                                 platform::Data::fromString(formURLEncoded(form.value().fields))));
}

}  // namespace morvik::scripted
