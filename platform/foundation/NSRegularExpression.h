#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/PlatformExport.h"
#include "platform/swift/Result.h"

namespace platform {

// Why a pattern could not be compiled: the engine's error name and the
// offset in the pattern (UTF-16 units) where it was noticed, when known.
struct MORVIK_PLATFORM_EXPORT NSRegularExpressionError {
  std::string reason;
  std::size_t offset = 0;

  friend bool operator==(const NSRegularExpressionError&, const NSRegularExpressionError&) = default;
};

// `NSRegularExpression.Options`: only case-insensitive matching is needed.
struct MORVIK_PLATFORM_EXPORT NSRegularExpressionOptions {
  bool caseInsensitive = false;
};

// A compiled regular expression in the platform's syntax, run by ICU's
// engine as on the platform. ICU keeps its backtracking state on the heap
// with a bound, so no input length can exhaust the thread's stack.
// Immutable once made and safe to share between threads; held by
// std::shared_ptr.
class MORVIK_PLATFORM_EXPORT NSRegularExpression {
public:
  // `try NSRegularExpression(pattern:options:)`: a pattern that does not
  // compile is reported, never thrown.
  static Result<std::shared_ptr<const NSRegularExpression>, NSRegularExpressionError> make(
      std::string_view pattern, NSRegularExpressionOptions options = {});

  ~NSRegularExpression();
  NSRegularExpression(const NSRegularExpression&) = delete;
  NSRegularExpression& operator=(const NSRegularExpression&) = delete;

  // Whether one match covers the whole text, from its first character to
  // its last (a match of only part of the text does not count). Invalid
  // UTF-8 reads as U+FFFD. An input that exhausts the engine's backtracking
  // bound does not match.
  bool matches(std::string_view text) const;

private:
  struct CompiledPattern;
  explicit NSRegularExpression(std::unique_ptr<CompiledPattern> pattern);

  std::unique_ptr<CompiledPattern> pattern_;
};

}  // namespace platform
