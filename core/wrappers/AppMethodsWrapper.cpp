/*
 * Opens URLs through the shared application after logging each one, and turns texts into URLs
 * first.
 */
#include "core/wrappers/AppMethodsWrapper.h"

#include <string>
#include <utility>

#include "core/logging/Diagnostics.h"

namespace morvik {

void AppMethodsWrapper::openURL(const platform::URL& url, const platform::UIApplicationOpenExternalURLOptions& options,
                                Completion completion) {
  diagnostic("🆔✨👐🏻 Открываем ссылку во внешней среде: \"" +
             url.absoluteString() + "\"");
  platform::UIApplication::shared()->open(url, options, std::move(completion));
}

void AppMethodsWrapper::openURL(std::string_view urlString,
                                const platform::UIApplicationOpenExternalURLOptions& options, Completion completion) {
  const auto url = platform::URL::fromString(urlString);
  if (!url) {
    // Checked because calling an empty `std::function` throws; a text that is not a URL completes
    // at once, before returning.
    if (completion) {
      completion(false);
    }
    return;
  }
  openURL(*url, options, std::move(completion));
}

}  // namespace morvik
