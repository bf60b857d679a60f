#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGColor.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/text/NSParagraphStyle.h"

namespace platform {

class UIFont;

// A font's vertical metrics in points: ascender above the baseline
// (positive), descender below it (negative), baseline to baseline.
struct MORVIK_PLATFORM_EXPORT FontMetrics {
  CGFloat ascender = 0;
  CGFloat descender = 0;
  CGFloat lineHeight = 0;
};

// One text in one font, to be broken into lines within a width. Natural
// alignment is resolved by the caller (left or right by layout direction).
// A maximum of 0 lines means no limit. The text and font are borrowed for
// the call.
struct MORVIK_PLATFORM_EXPORT TextParagraph {
  std::string_view text;
  const UIFont* font = nullptr;
  CGFloat width = std::numeric_limits<CGFloat>::infinity();
  int maximumNumberOfLines = 0;
  NSLineBreakMode lineBreakMode = NSLineBreakMode::byWordWrapping;
  NSTextAlignment alignment = NSTextAlignment::left;
};

// A line as laid out: the bytes of the text it shows (a truncated line shows
// "…" in place of the rest) and its width, trailing blanks excluded.
struct MORVIK_PLATFORM_EXPORT TextLine {
  std::size_t start = 0;
  std::size_t length = 0;
  CGFloat width = 0;
};

// The lines shown, at most the paragraph's maximum, and the size they take:
// the widest line by the lines' height. `truncated` when text was left out.
struct MORVIK_PLATFORM_EXPORT TextLayout {
  std::vector<TextLine> lines;
  CGSize size;
  bool truncated = false;
};

// Measures and draws text. Two back ends exist: the real one (Pango and
// HarfBuzz over the process's private fontconfig configuration, fractional
// advances, no hinting) and a test one with exact numbers
// (tests/support/FixedAdvanceTextEngine.h). One engine serves the process at
// a time; views and fonts ask `current()`. Main thread only.
//
// Text enters through `layout` and `draw`, which read invalid UTF-8 as the
// platform's strings do: each ill-formed sequence is one U+FFFD. The lines'
// offsets then count in that repaired text.
class MORVIK_PLATFORM_EXPORT TextEngine {
public:
  virtual ~TextEngine() = default;

  virtual FontMetrics metrics(const UIFont& font) = 0;
  TextLayout layout(const TextParagraph& paragraph);
  // Draws the laid-out lines in `color`, the first line's top at `origin`,
  // each line placed by the alignment within the paragraph's width.
  void draw(const TextParagraph& paragraph, CGPoint origin, const CGColor& color, CGContext& context);

  // The process's engine: the real one unless another was installed.
  static TextEngine& current();
  // Makes `engine` the process's engine (nullptr: the real one again) and
  // hands back the one it replaces, so that a test can put it back.
  static std::unique_ptr<TextEngine> install(std::unique_ptr<TextEngine> engine);
  // Counts the installs: a measurement kept with the count it was made at
  // comes from the engine that is current while the count is the same.
  static std::uint64_t installCount();

protected:
  // The back end's own work, always on valid UTF-8.
  virtual TextLayout layoutText(const TextParagraph& paragraph) = 0;
  virtual void drawText(const TextParagraph& paragraph, CGPoint origin, const CGColor& color, CGContext& context) = 0;
};

}  // namespace platform
