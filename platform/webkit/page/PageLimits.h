#pragma once

#include <cstddef>

namespace platform {

// How much of a page the web view lays out. The layout library slows down
// sharply with nesting, element count and style rules, so a page is cut to
// these bounds before it is laid out: what lies past them is not shown. A
// real sign-in or partner page is far inside them.
struct PageLimits {
  // Bytes of markup read; the rest of a longer page is not.
  static constexpr std::size_t markupBytes = 1024 * 1024;
  // Start tags read; the markup is cut before the first one past this.
  static constexpr std::size_t startTags = 3000;
  // Elements nested deeper than this lose their tags; their text stays.
  static constexpr std::size_t nestingDepth = 48;
  // Bytes of text shown, and of style sheets (inline and loaded) applied.
  static constexpr std::size_t textBytes = 128 * 1024;
  static constexpr std::size_t styleBytes = 64 * 1024;
  // Pictures and style sheets a page loads, and the pixels of one picture.
  static constexpr std::size_t subresources = 32;
  static constexpr long long picturePixels = 4096LL * 4096;
  // The longest answer the web view reads, a page or what it loads.
  static constexpr std::size_t answerBytes = 8 * 1024 * 1024;
};

}  // namespace platform
