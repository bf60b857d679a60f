#pragma once

#include <memory>

#include "platform/uikit/text/TextEngine.h"

namespace morvik::testing {

// A text engine with numbers a test can work out by hand: every character (a
// grapheme cluster, so "é" written with a combining accent is one) advances
// `advancePerPoint` × the font size, a line is 1.2 × the size high (ascender
// the size, descender −0.2 × the size). Lines break after blanks, or inside a
// word too long for a line; trailing blanks take no width. Truncation of any
// kind keeps what fits of the last line and ends it with "…" (one
// character). It draws each visible character as a box filling its advance
// from the line's top down by the font size.
class FixedAdvanceTextEngine final : public platform::TextEngine {
public:
  static constexpr platform::CGFloat advancePerPoint = 0.5;

  platform::FontMetrics metrics(const platform::UIFont& font) override;

protected:
  platform::TextLayout layoutText(const platform::TextParagraph& paragraph) override;
  void drawText(const platform::TextParagraph& paragraph, platform::CGPoint origin, const platform::CGColor& color,
                platform::CGContext& context) override;
};

// Makes an engine the process's one for a test's lifetime and puts the
// previous one back after.
class ScopedTextEngine {
public:
  explicit ScopedTextEngine(std::unique_ptr<platform::TextEngine> engine = std::make_unique<FixedAdvanceTextEngine>());
  ScopedTextEngine(const ScopedTextEngine&) = delete;
  ScopedTextEngine& operator=(const ScopedTextEngine&) = delete;
  ~ScopedTextEngine();

private:
  std::unique_ptr<platform::TextEngine> previous_;
};

}  // namespace morvik::testing
