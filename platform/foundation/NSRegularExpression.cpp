/*
 * Compiles patterns with ICU's RegexPattern and matches each text with a fresh RegexMatcher, so a
 * shared expression holds no matching state. make turns an ICU failure into an error value
 * carrying the engine's error name and the offset.
 */
#include "platform/foundation/NSRegularExpression.h"

#include <unicode/parseerr.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <cstdint>

namespace platform {

// Hides the ICU type from the header, which includes no ICU headers.
struct NSRegularExpression::CompiledPattern {
  std::unique_ptr<icu::RegexPattern> pattern;
};

NSRegularExpression::NSRegularExpression(std::unique_ptr<CompiledPattern> pattern) : pattern_(std::move(pattern)) {}

NSRegularExpression::~NSRegularExpression() = default;

Result<std::shared_ptr<const NSRegularExpression>, NSRegularExpressionError> NSRegularExpression::make(
    std::string_view pattern, NSRegularExpressionOptions options) {
  using Made = Result<std::shared_ptr<const NSRegularExpression>, NSRegularExpressionError>;
  UParseError parseError{};
  UErrorCode status = U_ZERO_ERROR;
  // Case-insensitive matching is the only option mapped; every other ICU flag stays off.
  const std::uint32_t flags = options.caseInsensitive ? UREGEX_CASE_INSENSITIVE : 0;
  std::unique_ptr<icu::RegexPattern> compiled(
      icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), flags, parseError, status));
  if (U_FAILURE(status)) {
    // A negative offset is clamped to 0, so the conversion to size_t cannot wrap.
    const auto offset = static_cast<std::size_t>(parseError.offset < 0 ? 0 : parseError.offset);
    return Made::failure({u_errorName(status), offset});
  }
  // The constructor is private, so make_shared cannot reach it; new inside this member builds the
  // object instead.
  return Made::success(std::shared_ptr<const NSRegularExpression>(
      new NSRegularExpression(std::make_unique<CompiledPattern>(CompiledPattern{std::move(compiled)}))));
}

bool NSRegularExpression::matches(std::string_view text) const {
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
  // A matcher per call keeps the shared pattern free of match state, which lets several threads
  // call matches at once.
  const std::unique_ptr<icu::RegexMatcher> matcher(pattern_->pattern->matcher(input, status));
  if (U_FAILURE(status)) {
    return false;
  }
  // RegexMatcher::matches requires the match to span the whole input; a failing status from the
  // engine also gives false.
  const bool matched = matcher->matches(status);
  return U_SUCCESS(status) && matched;
}

}  // namespace platform
