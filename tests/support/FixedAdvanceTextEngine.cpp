/*
 * Provides a deterministic text engine in which every grapheme cluster is one fixed advance wide,
 * scaled by the font's point size. layOut splits the text into ICU character clusters and wraps
 * them at blanks or characters. It then caps the line count and, in truncating modes, cuts the
 * last line to fit with an ellipsis. layoutText turns those lines into byte ranges and sizes, and
 * drawText paints each non-blank slot as a filled rectangle. ScopedTextEngine installs an engine
 * for a scope.
 */
#include "tests/support/FixedAdvanceTextEngine.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/uikit/UIFont.h"

namespace morvik::testing {
namespace {

using platform::CGFloat;
using platform::NSLineBreakMode;
using platform::TextParagraph;

// A grapheme cluster as a byte range of the text; blank marks a single space, tab or newline.
struct Character {
  std::size_t start = 0;
  std::size_t end = 0;
  bool blank = false;
};

// The characters of the text with their byte ranges.
std::vector<Character> charactersOf(std::string_view text) {
  std::vector<Character> characters;
  UErrorCode status = U_ZERO_ERROR;
  UText* utf8 = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
  UBreakIterator* breaks = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
  ubrk_setUText(breaks, utf8, &status);
  // One status is shared by the open and set calls, so a failure in any of them yields no
  // characters.
  if (U_SUCCESS(status)) {
    // Each pair of consecutive boundaries is one cluster: in "é " with a two-byte é, the clusters
    // are [0,2) and [2,3).
    for (int32_t start = ubrk_first(breaks), end = ubrk_next(breaks); end != UBRK_DONE;
         start = end, end = ubrk_next(breaks)) {
      const std::string_view cluster =
          text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
      characters.push_back({static_cast<std::size_t>(start), static_cast<std::size_t>(end),
                            cluster == " " || cluster == "\t" || cluster == "\n"});
    }
  }
  ubrk_close(breaks);
  utext_close(utf8);
  return characters;
}

// A line as this engine keeps it: a run of characters, and whether it ends in "…".
struct Line {
  std::size_t first = 0;    // index into the characters
  std::size_t count = 0;    // characters shown, trailing blanks included
  std::size_t visible = 0;  // characters that take width
  bool ellipsis = false;
  std::size_t end = 0;  // index after the last character the line holds
};

struct Layout {
  std::vector<Character> characters;
  std::vector<Line> lines;
  bool truncated = false;
};

std::size_t withoutTrailingBlanks(const std::vector<Character>& characters, std::size_t first, std::size_t count) {
  while (count > 0 && characters[first + count - 1].blank) {
    --count;
  }
  return count;
}

Layout layOut(const TextParagraph& paragraph) {
  Layout layout{charactersOf(paragraph.text), {}, false};
  const auto& characters = layout.characters;
  const CGFloat advance = FixedAdvanceTextEngine::advancePerPoint * paragraph.font->pointSize();
  // Without wrapping (infinite width or clipping mode), every line fits and only newlines break
  // lines.
  const bool wraps = std::isfinite(paragraph.width) && paragraph.lineBreakMode != NSLineBreakMode::byClipping;
  // The 1e-9 tolerance lets a line exactly as wide as the paragraph still fit despite rounding.
  const auto fits = [&](std::size_t visible) { return !wraps || visible * advance <= paragraph.width + 1e-9; };
  const auto close = [&](std::size_t first, std::size_t end) {
    layout.lines.push_back({first, end - first, withoutTrailingBlanks(characters, first, end - first), false, end});
  };

  std::size_t lineStart = 0;
  std::size_t breakAfter = 0;  // a break opportunity in the line: after a blank, 0 for none
  for (std::size_t index = 0; index < characters.size(); ++index) {
    const Character& character = characters[index];
    // A newline closes the line before it without including itself, and the next line starts after
    // it.
    if (paragraph.text.substr(character.start, character.end - character.start) == "\n") {
      close(lineStart, index);
      lineStart = index + 1;
      breakAfter = 0;
      continue;
    }
    // Only a non-blank character past the line's first can force a break, so blanks may hang past
    // the width and every line holds at least one character.
    if (!character.blank && index > lineStart && !fits(index - lineStart + 1)) {
      // With advance 10 and width 50, "abc defgh" overflows at e (six characters), breaks after
      // the blank at index 4, and gives "abc " (visible 3) and "defgh".
      const bool wordBreak = paragraph.lineBreakMode != NSLineBreakMode::byCharWrapping && breakAfter > lineStart;
      const std::size_t end = wordBreak ? breakAfter : index;
      close(lineStart, end);
      lineStart = end;
      breakAfter = 0;
    }
    if (character.blank) {
      breakAfter = index + 1;
    }
  }
  // Leftover characters form a last line; one is also closed when no line exists yet, or when the
  // text ends in a newline, so "a\n" has two lines.
  if (lineStart < characters.size() || layout.lines.empty() || (!characters.empty() && paragraph.text.back() == '\n')) {
    close(lineStart, characters.size());
  }
  // Empty text ends with no lines, undoing the empty line added just above, so its height is zero.
  if (characters.empty()) {
    layout.lines.clear();
  }

  // A maximum of 0 leaves the line count unlimited.
  const auto maximum = static_cast<std::size_t>(paragraph.maximumNumberOfLines);
  if (maximum > 0 && layout.lines.size() > maximum) {
    layout.lines.resize(maximum);
    layout.truncated = true;
  }
  const bool truncates = paragraph.lineBreakMode == NSLineBreakMode::byTruncatingHead ||
                         paragraph.lineBreakMode == NSLineBreakMode::byTruncatingTail ||
                         paragraph.lineBreakMode == NSLineBreakMode::byTruncatingMiddle;
  if (layout.truncated && truncates && std::isfinite(paragraph.width)) {
    Line& last = layout.lines.back();
    // room is how many characters fit across the width, one of which goes to the ellipsis: width
    // 50 and advance 10 give room 5, four characters and "…". The last line draws from every
    // character after its start, including those of dropped lines.
    const auto room = static_cast<std::size_t>(std::floor(paragraph.width / advance + 1e-9));
    last.count = std::min(withoutTrailingBlanks(characters, last.first, characters.size() - last.first),
                          room > 0 ? room - 1 : 0);
    // The ellipsis counts as one more visible character; with room 0 the line shows only the
    // ellipsis.
    last.visible = withoutTrailingBlanks(characters, last.first, last.count) + 1;
    last.ellipsis = true;
    // Its byte range reaches the end of the text, covering the dropped lines too.
    last.end = characters.size();
  }
  return layout;
}

}  // namespace

platform::FontMetrics FixedAdvanceTextEngine::metrics(const platform::UIFont& font) {
  const CGFloat size = font.pointSize();
  // All three values scale with the point size; the 1.2 factor matches the line height used in
  // layout and drawing.
  return {size, -0.2 * size, 1.2 * size};
}

platform::TextLayout FixedAdvanceTextEngine::layoutText(const TextParagraph& paragraph) {
  const Layout layout = layOut(paragraph);
  const CGFloat advance = advancePerPoint * paragraph.font->pointSize();
  platform::TextLayout result;
  CGFloat width = 0;
  for (const Line& line : layout.lines) {
    // A line at the very end, such as the empty one after a trailing newline, starts at the text's
    // byte size.
    const std::size_t start =
        line.first < layout.characters.size() ? layout.characters[line.first].start : paragraph.text.size();
    const std::size_t end = line.end > line.first ? layout.characters[line.end - 1].end : start;
    // The byte range covers trailing blanks, while the width counts only visible characters.
    result.lines.push_back({start, end - start, static_cast<CGFloat>(line.visible) * advance});
    width = std::max(width, result.lines.back().width);
  }
  if (paragraph.lineBreakMode == NSLineBreakMode::byClipping) {
    // Clipping mode never wraps, so the reported width is capped at the paragraph width instead.
    width = std::min(width, paragraph.width);
  }
  // Height is the line count times 1.2 point sizes: two lines of 12-point type give 28.8.
  result.size = {width, static_cast<CGFloat>(layout.lines.size()) * 1.2 * paragraph.font->pointSize()};
  result.truncated = layout.truncated;
  return result;
}

void FixedAdvanceTextEngine::drawText(const TextParagraph& paragraph, platform::CGPoint origin,
                                      const platform::CGColor& color, platform::CGContext& context) {
  const Layout layout = layOut(paragraph);
  const CGFloat size = paragraph.font->pointSize();
  const CGFloat advance = advancePerPoint * size;
  context.setFillColor(color);
  for (std::size_t lineIndex = 0; lineIndex < layout.lines.size(); ++lineIndex) {
    const Line& line = layout.lines[lineIndex];
    const CGFloat width = static_cast<CGFloat>(line.visible) * advance;
    CGFloat x = origin.x;
    // Alignment applies only with a finite width: centred text 30 wide in 50 starts 10 points in.
    if (std::isfinite(paragraph.width)) {
      if (paragraph.alignment == platform::NSTextAlignment::center) {
        x += (paragraph.width - width) / 2;
      } else if (paragraph.alignment == platform::NSTextAlignment::right) {
        x += paragraph.width - width;
      }
    }
    const CGFloat top = origin.y + static_cast<CGFloat>(lineIndex) * 1.2 * size;
    for (std::size_t index = 0; index < line.visible; ++index) {
      // The last slot of an ellipsis line is always filled; blank characters leave gaps.
      const bool isEllipsis = line.ellipsis && index + 1 == line.visible;
      if (isEllipsis || !layout.characters[line.first + index].blank) {
        // Each character is a rectangle one advance wide and one point size tall at its line's
        // top.
        context.fill({x + static_cast<CGFloat>(index) * advance, top, advance, size});
      }
    }
  }
}

// install returns the engine it replaced, which is held and reinstalled when this object ends.
ScopedTextEngine::ScopedTextEngine(std::unique_ptr<platform::TextEngine> engine)
    : previous_(platform::TextEngine::install(std::move(engine))) {}

ScopedTextEngine::~ScopedTextEngine() { platform::TextEngine::install(std::move(previous_)); }

}  // namespace morvik::testing
