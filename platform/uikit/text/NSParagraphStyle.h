#pragma once

namespace platform {

// How lines of text sit between the edges of their box. Raw values are the platform's.
enum class NSTextAlignment : long { left = 0, center = 1, right = 2, justified = 3, natural = 4 };

// What happens to text that does not fit its box: wrapping at words or at
// characters, clipping, or truncation with "…" at the head, tail or middle.
enum class NSLineBreakMode : long {
  byWordWrapping = 0,
  byCharWrapping = 1,
  byClipping = 2,
  byTruncatingHead = 3,
  byTruncatingTail = 4,
  byTruncatingMiddle = 5,
};

}  // namespace platform
