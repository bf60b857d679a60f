/*
 * Drives a sign-in as a loop over the responses of one FormHttpClient, so cookies set by one page
 * go back with later requests. A redirect is resolved against the current page and fetched with
 * GET. A 200 page has its first form filled from typedValues_ and posted. The first redirect to a
 * URL outside http and https ends the loop with that URL. Each GET or POST counts as one of
 * maximumSteps.
 */
#include "tools/scripted-user/ScriptedUserAgent.h"

#include <optional>
#include <utility>

#include "platform/foundation/url/URL.h"
#include "tools/scripted-user/FilledForm.h"

namespace morvik::scripted {
namespace {

using SignInResult = platform::Result<std::string, std::string>;

// Far more than a login and a consent page take.
constexpr int maximumSteps = 20;

// `reference` resolved against the page it came from; nil when either is not a URL.
std::optional<std::string> resolved(const std::string& reference, const std::string& page) {
  const std::optional<platform::URL> url = platform::URL::fromString(reference, platform::URL::fromString(page));
  if (!url) {
    return std::nullopt;
  }
  return url->absoluteString();
}

bool isWebURL(const std::string& url) {
  const std::optional<platform::URL> parsed = platform::URL::fromString(url);
  // A URL that cannot be parsed counts as not http or https; schemes are compared exactly.
  const std::optional<std::string> scheme = parsed ? parsed->scheme() : std::nullopt;
  return scheme == "http" || scheme == "https";
}

}  // namespace

ScriptedUserAgent::ScriptedUserAgent(std::map<std::string, std::string> typedValues,
                                     const std::filesystem::path& trustedAuthorities)
    : typedValues_(std::move(typedValues)) {
  if (!trustedAuthorities.empty()) {
    client_.trustOnly(trustedAuthorities);
  }
}

SignInResult ScriptedUserAgent::signIn(const std::string& authorizationURL) {
  std::string pageURL = authorizationURL;
  // The first request is made before the loop, so each pass handles one response and makes the
  // next request.
  platform::Result<HttpResponse, std::string> response = client_.get(pageURL);
  std::string lastSubmission;
  for (int step = 0; step < maximumSteps; ++step) {
    if (response.isFailure()) {
      return SignInResult::failure(response.error());
    }
    const HttpResponse& page = response.value();
    // A 3xx without a Location falls through to the status check and fails as not 200.
    if (page.statusCode >= 300 && page.statusCode < 400 && !page.location.empty()) {
      const std::optional<std::string> next = resolved(page.location, pageURL);
      if (!next) {
        return SignInResult::failure(pageURL + " redirected to \"" + page.location + "\", which is not a URL");
      }
      if (!isWebURL(*next)) {
        return SignInResult::success(*next);
      }
      pageURL = *next;
      response = client_.get(pageURL);
      continue;
    }
    if (page.statusCode != 200) {
      return SignInResult::failure(pageURL + " answered " + std::to_string(page.statusCode) + ": " + page.body);
    }
    platform::Result<FilledForm, std::string> form = FilledForm::fromPage(page.body, pageURL, typedValues_);
    if (form.isFailure()) {
      return SignInResult::failure(form.error());
    }
    const std::string action = form.value().action;
    if (form.value().method != "post") {
      return SignInResult::failure(pageURL + " has a form sent by \"" + form.value().method +
                                   "\"; only post is scripted");
    }
    // A post to the same action as the one just sent means the provider showed the form again, as
    // after a refused password; only the latest submission is compared.
    if (action == lastSubmission) {
      return SignInResult::failure(pageURL + " shows the form it was sent again: " + page.body);
    }
    lastSubmission = action;
    pageURL = action;
    response = client_.postForm(pageURL, form.value().fields);
  }
  // Reached after maximumSteps responses without reaching a URL outside http and https.
  return SignInResult::failure("no callback after " + std::to_string(maximumSteps) + " pages and redirects");
}

}  // namespace morvik::scripted
