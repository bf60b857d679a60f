#include "platform/uikit/text/PangoLineBreaker.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/uikit/UIFont.h"

namespace platform {
namespace {

struct LayoutRelease {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPointer = std::unique_ptr<PangoLayout, LayoutRelease>;

int pangoUnits(CGFloat points) {
  return static_cast<int>(std::lround(std::clamp(points * PANGO_SCALE, 0.0, static_cast<CGFloat>(INT_MAX / 2))));
}

PangoEllipsizeMode ellipsizeMode(NSLineBreakMode mode) {
  switch (mode) {
    case NSLineBreakMode::byTruncatingHead:
      return PANGO_ELLIPSIZE_START;
    case NSLineBreakMode::byTruncatingTail:
      return PANGO_ELLIPSIZE_END;
    case NSLineBreakMode::byTruncatingMiddle:
      return PANGO_ELLIPSIZE_MIDDLE;
    default:
      return PANGO_ELLIPSIZE_NONE;
  }
}

// Left and right read as Pango reads them for a paragraph of the natural
// context: swapped when the paragraph runs right to left.
PangoAlignment alignment(NSTextAlignment value, bool rightToLeft) {
  switch (value) {
    case NSTextAlignment::center:
      return PANGO_ALIGN_CENTER;
    case NSTextAlignment::right:
      return rightToLeft ? PANGO_ALIGN_LEFT : PANGO_ALIGN_RIGHT;
    default:
      return rightToLeft ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
  }
}

// The face by family, weight, width and slant, which tell a family's faces
// apart; the size is absolute (points at 72 dpi).
PangoFontDescription* fontDescription(const UIFont& font) {
  const CTFontDescriptor& face = font.face();
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, face.familyName.c_str());
  pango_font_description_set_weight(description, static_cast<PangoWeight>(face.weight));
  // Width classes 1…9 are Pango's stretches from ultra-condensed on.
  pango_font_description_set_stretch(description, static_cast<PangoStretch>(face.widthClass - 1));
  pango_font_description_set_style(description, face.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(description, font.pointSize() * PANGO_SCALE);
  return description;
}

// The lines a window holds inside a word broken across lines.
constexpr std::size_t kWordWindowLines = 8;

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The direction of the text's first strong character, or neutral, as Pango
// finds a paragraph's when it lays it out (the public call is deprecated,
// not Pango's own use of it).
PangoDirection strongDirection(std::string_view text, std::size_t start, std::size_t end) {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  return pango_find_base_dir(text.data() + start, static_cast<int>(end - start));
  G_GNUC_END_IGNORE_DEPRECATIONS
}

}  // namespace

// A paragraph as Pango finds them: delimited by "\n", "\r", "\r\n" or U+2029.
struct PangoLineBreaker::Paragraph {
  std::size_t start;
  std::size_t end;   // before the delimiter
  std::size_t next;  // after it
  bool last;

  static Paragraph at(std::string_view text, std::size_t start) {
    for (std::size_t index = start; index < text.size(); ++index) {
      if (text[index] == '\n') {
        return {start, index, index + 1, false};
      }
      if (text[index] == '\r') {
        const bool pair = index + 1 < text.size() && text[index + 1] == '\n';
        return {start, index, index + (pair ? 2 : 1), false};
      }
      if (text.substr(index, 3) == "\u2029") {
        return {start, index, index + 3, false};
      }
    }
    return {start, text.size(), text.size(), true};
  }

  std::size_t size() const { return next - start; }
};

// A layout and its lines, in the layout's own space.
struct PangoLineBreaker::Lines {
  LayoutPointer layout;
  std::vector<PangoShownLine> lines;

  explicit Lines(LayoutPointer laidOut) : layout(std::move(laidOut)) {
    PangoLayoutIter* iterator = pango_layout_get_iter(layout.get());
    do {
      PangoRectangle logical;
      pango_layout_iter_get_line_extents(iterator, nullptr, &logical);
      PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iterator);
      lines.push_back({line, static_cast<std::size_t>(line->start_index), static_cast<std::size_t>(line->length),
                       logical.x, logical.y, logical.width, logical.height, pango_layout_iter_get_baseline(iterator)});
    } while (pango_layout_iter_next_line(iterator));
    pango_layout_iter_free(iterator);
  }
};

namespace {

// The layout of the paragraph's text from `start` to `end`: in the natural
// context as the paragraph would be laid out whole; in another, in its
// direction. A maximum of lines applies to each paragraph and, with
// truncation, cuts its last allowed line with "…".
LayoutPointer makeLayout(PangoContext* context, bool naturalDirection, bool rightToLeft, const TextParagraph& paragraph,
                         std::size_t start, std::size_t end, bool wraps, int linesPerParagraph,
                         std::size_t& bytesLaidOut) {
  bytesLaidOut += end - start;
  LayoutPointer layout(pango_layout_new(context));
  PangoFontDescription* description = fontDescription(*paragraph.font);
  pango_layout_set_font_description(layout.get(), description);
  pango_font_description_free(description);
  pango_layout_set_auto_dir(layout.get(), naturalDirection);
  pango_layout_set_text(layout.get(), paragraph.text.data() + start, static_cast<int>(end - start));
  // The platform breaks a word wider than the line between its characters
  // without adding a hyphen.
  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
  pango_layout_set_attributes(layout.get(), attributes);
  pango_attr_list_unref(attributes);
  // Clipped text keeps each paragraph on one line; the box cuts it when drawn.
  if (wraps) {
    pango_layout_set_width(layout.get(), pangoUnits(paragraph.width));
    pango_layout_set_wrap(layout.get(), paragraph.lineBreakMode == NSLineBreakMode::byCharWrapping
                                            ? PANGO_WRAP_CHAR
                                            : PANGO_WRAP_WORD_CHAR);
    // Without a limit on lines nothing is truncated; a negative height is
    // a number of lines per paragraph.
    if (linesPerParagraph > 0) {
      pango_layout_set_ellipsize(layout.get(), ellipsizeMode(paragraph.lineBreakMode));
      pango_layout_set_height(layout.get(), -linesPerParagraph);
    }
    pango_layout_set_alignment(layout.get(), alignment(paragraph.alignment, rightToLeft));
    pango_layout_set_justify(layout.get(), paragraph.alignment == NSTextAlignment::justified);
  }
  return layout;
}

}  // namespace

PangoLineBreaker::PangoLineBreaker(const PangoContexts& contexts, const TextParagraph& paragraph,
                                   std::size_t windowBytes)
    : contexts_(contexts), paragraph_(paragraph), windowBytes_(std::max<std::size_t>(windowBytes, 1)) {}

bool PangoLineBreaker::wraps() const {
  return std::isfinite(paragraph_.width) && paragraph_.lineBreakMode != NSLineBreakMode::byClipping;
}

bool PangoLineBreaker::forEachShownLine(const Visit& visit) {
  visit_ = &visit;
  shown_ = 0;
  top_ = 0;
  truncated_ = false;
  const std::string_view text = paragraph_.text;
  if (!wraps()) {
    // Each paragraph is one line: those past the maximum are not laid out.
    Paragraph last = Paragraph::at(text, 0);
    for (int line = 1; line < paragraph_.maximumNumberOfLines && !last.last; ++line) {
      last = Paragraph::at(text, last.next);
    }
    const bool cut = paragraph_.maximumNumberOfLines > 0 && !last.last;
    truncated_ = cut;
    layOutWhole(cut ? last.end : text.size());
    return truncated_;
  }
  if (text.size() <= windowBytes_) {
    layOutWhole(text.size());
    return truncated_;
  }
  layOutInWindows();
  return truncated_;
}

bool PangoLineBreaker::layOutWhole(std::size_t end) {
  const Lines laidOut(makeLayout(contexts_.natural, true, false, paragraph_, 0, end, wraps(),
                                 paragraph_.maximumNumberOfLines, bytesLaidOut_));
  truncated_ = truncated_ || pango_layout_is_ellipsized(laidOut.layout.get());
  return show(laidOut, laidOut.lines.size(), 0);
}

bool PangoLineBreaker::layOutInWindows() {
  const std::string_view text = paragraph_.text;
  // A paragraph without a strong character takes the direction of the one
  // before it; the first, that of the text's first strong character.
  const PangoDirection textDirection = strongDirection(text, 0, text.size());
  int direction = textDirection == PANGO_DIRECTION_RTL ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR;
  Paragraph paragraph = Paragraph::at(text, 0);
  for (;;) {
    const PangoDirection own = strongDirection(text, paragraph.start, paragraph.end);
    if (own != PANGO_DIRECTION_NEUTRAL) {
      direction = own;
    }
    const Paragraph first = paragraph;
    const bool goOn = paragraph.size() <= windowBytes_ ? layOutWholeParagraphs(paragraph, direction)
                                                       : layOutLongParagraph(paragraph, direction);
    for (Paragraph passed = first; passed.start != paragraph.start;) {
      passed = Paragraph::at(text, passed.next);
      const PangoDirection passedOwn = strongDirection(text, passed.start, passed.end);
      if (passedOwn != PANGO_DIRECTION_NEUTRAL) {
        direction = passedOwn;
      }
    }
    if (!goOn || paragraph.last) {
      return goOn;
    }
    paragraph = Paragraph::at(text, paragraph.next);
    if (paragraph_.maximumNumberOfLines > 0 && shown_ == static_cast<std::size_t>(paragraph_.maximumNumberOfLines)) {
      truncated_ = true;
      return false;
    }
  }
}

bool PangoLineBreaker::layOutWholeParagraphs(Paragraph& first, int direction) {
  // A paragraph with a strong character goes with those after it that fit
  // the window, each finding its direction as the whole text would. One
  // without takes the direction of the one before, which its window has not.
  const std::string_view text = paragraph_.text;
  const bool ownDirection = strongDirection(text, first.start, first.end) != PANGO_DIRECTION_NEUTRAL;
  Paragraph last = first;
  while (ownDirection && !last.last) {
    const Paragraph next = Paragraph::at(text, last.next);
    if (next.next - first.start > windowBytes_) {
      break;
    }
    last = next;
  }
  const bool rightToLeft = !ownDirection && direction == PANGO_DIRECTION_RTL;
  PangoContext* context = ownDirection  ? contexts_.natural
                          : rightToLeft ? contexts_.rightToLeft
                                        : contexts_.leftToRight;
  Lines laidOut(makeLayout(context, ownDirection, rightToLeft, paragraph_, first.start, last.end, true,
                           paragraph_.maximumNumberOfLines, bytesLaidOut_));
  truncated_ = truncated_ || pango_layout_is_ellipsized(laidOut.layout.get());
  const std::size_t offset = first.start;
  first = last;
  return show(laidOut, laidOut.lines.size(), offset);
}

bool PangoLineBreaker::layOutLongParagraph(const Paragraph& paragraph, int direction) {
  const std::string_view text = paragraph_.text;
  const bool rightToLeft = direction == PANGO_DIRECTION_RTL;
  PangoContext* context = rightToLeft ? contexts_.rightToLeft : contexts_.leftToRight;
  const auto maximum = static_cast<std::size_t>(std::max(paragraph_.maximumNumberOfLines, 0));
  const bool cutsLastLine = maximum > 0 && ellipsizeMode(paragraph_.lineBreakMode) != PANGO_ELLIPSIZE_NONE;
  std::size_t start = paragraph.start;
  std::size_t window = windowBytes_;
  std::size_t lineOfParagraph = 0;
  for (;;) {
    if (maximum > 0 && shown_ == maximum) {
      truncated_ = true;
      return false;
    }
    std::size_t end = std::min(paragraph.end, start + window);
    while (end < paragraph.end && isContinuationByte(text[end])) {
      ++end;
    }
    const bool whole = end == paragraph.end;
    const Lines laidOut(makeLayout(context, false, rightToLeft, paragraph_, start, end, true, 0, bytesLaidOut_));
    // The text after a window can still move its last two lines: the next
    // window starts at the first of them.
    const std::size_t kept =
        whole ? laidOut.lines.size() : laidOut.lines.size() - std::min<std::size_t>(2, laidOut.lines.size());
    if (kept == 0) {
      window *= 2;
      continue;
    }
    std::size_t count = kept;
    bool lastLineFollows = false;
    if (cutsLastLine) {
      // The paragraph's last allowed line holds the rest of it, unless it is its last line anyway.
      const std::size_t beforeLast = maximum - 1 - lineOfParagraph;
      const bool endsOnLastAllowed = whole && laidOut.lines.size() == beforeLast + 1;
      if (count > beforeLast && !endsOnLastAllowed) {
        count = beforeLast;
        lastLineFollows = true;
      }
    }
    if (!show(laidOut, count, start)) {
      return false;
    }
    lineOfParagraph += count;
    if (lastLineFollows) {
      return layOutLastLine(paragraph, start + laidOut.lines[count].start, direction);
    }
    if (whole) {
      return true;
    }
    start += laidOut.lines[kept].start;
    window = nextWindow(laidOut, kept);
  }
}

std::size_t PangoLineBreaker::nextWindow(const Lines& laidOut, std::size_t kept) const {
  // Pango breaks a word wider than the line where it no longer fits, and
  // lays out again all the window after each such break: inside a long
  // word the window holds only a few lines.
  int attributes = 0;
  const PangoLogAttr* attributesOfText = pango_layout_get_log_attrs_readonly(laidOut.layout.get(), &attributes);
  const char* text = pango_layout_get_text(laidOut.layout.get());
  const std::size_t end = laidOut.lines[kept].start;
  const auto character = static_cast<int>(g_utf8_pointer_to_offset(text, text + end));
  if (character < attributes && attributesOfText[character].is_line_break) {
    return windowBytes_;
  }
  return std::max<std::size_t>(kWordWindowLines * end / kept, 1);
}

bool PangoLineBreaker::layOutLastLine(const Paragraph& paragraph, std::size_t start, int direction) {
  const std::string_view text = paragraph_.text;
  const bool rightToLeft = direction == PANGO_DIRECTION_RTL;
  PangoContext* context = rightToLeft ? contexts_.rightToLeft : contexts_.leftToRight;
  const std::size_t rest = paragraph.end - start;
  // "…" replaces what the line cannot show: only its ends are laid out, as
  // much of them as it takes to overflow the line.
  const PangoEllipsizeMode mode = ellipsizeMode(paragraph_.lineBreakMode);
  for (std::size_t piece = windowBytes_;; piece *= 2) {
    if (rest <= piece) {
      const Lines laidOut(
          makeLayout(context, false, rightToLeft, paragraph_, start, paragraph.end, true, 1, bytesLaidOut_));
      truncated_ = truncated_ || pango_layout_is_ellipsized(laidOut.layout.get());
      return show(laidOut, 1, start);
    }
    std::size_t headEnd = start + (mode == PANGO_ELLIPSIZE_START    ? 0
                                   : mode == PANGO_ELLIPSIZE_MIDDLE ? piece / 2
                                                                    : piece);
    while (headEnd < paragraph.end && isContinuationByte(text[headEnd])) {
      ++headEnd;
    }
    std::size_t tailStart =
        mode == PANGO_ELLIPSIZE_END ? paragraph.end : std::max(headEnd, paragraph.end - (piece - (headEnd - start)));
    while (tailStart < paragraph.end && isContinuationByte(text[tailStart])) {
      ++tailStart;
    }
    const std::string ends = std::string(text.substr(start, headEnd - start)) +
                             std::string(text.substr(tailStart, paragraph.end - tailStart));
    TextParagraph cut = paragraph_;
    cut.text = ends;
    Lines laidOut(makeLayout(context, false, rightToLeft, cut, 0, ends.size(), true, 1, bytesLaidOut_));
    if (pango_layout_is_ellipsized(laidOut.layout.get())) {
      truncated_ = true;
      laidOut.lines.front().length = rest;
      return show(laidOut, 1, start);
    }
  }
}

bool PangoLineBreaker::show(const Lines& laidOut, std::size_t count, std::size_t offset) {
  const int top = top_;
  const auto maximum = static_cast<std::size_t>(std::max(paragraph_.maximumNumberOfLines, 0));
  for (std::size_t index = 0; index < count; ++index) {
    if (maximum > 0 && shown_ == maximum) {
      truncated_ = true;
      return false;
    }
    PangoShownLine line = laidOut.lines[index];
    line.start += offset;
    line.y += top;
    line.baseline += top;
    top_ = line.y + line.height;
    ++shown_;
    if (!(*visit_)(line)) {
      return false;
    }
  }
  return true;
}

}  // namespace platform
