#include "platform/uikit/text/PangoLineBreaker.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/uikit/text/PangoParagraphLayout.h"
#include "platform/uikit/text/PangoRunBreaker.h"

namespace platform {
namespace {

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

double points(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }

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

// A layout and its lines, in the layout's own space; or lines cut from a
// run, which have no layout.
struct PangoLineBreaker::Lines {
  PangoLayoutPointer layout;
  std::vector<PangoShownLine> lines;

  explicit Lines(std::vector<PangoShownLine> cut) : lines(std::move(cut)) {}

  explicit Lines(PangoLayoutPointer laidOut) : layout(std::move(laidOut)) {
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

// The lines of a long paragraph from one line's start: the first `kept` of
// them stay, `whole` when they end the paragraph; the next lines start at
// `next`, laid out in a window of `window` bytes.
struct PangoLineBreaker::Batch {
  Lines laidOut;
  std::size_t kept;
  bool whole;
  std::size_t next;
  std::size_t window;
};

PangoLineBreaker::PangoLineBreaker(const PangoContexts& contexts, const TextParagraph& paragraph,
                                   std::size_t windowBytes)
    : contexts_(contexts),
      paragraph_(paragraph),
      windowBytes_(std::max<std::size_t>(windowBytes, 1)),
      runs_(std::make_unique<PangoRunBreaker>(contexts.leftToRight, paragraph, windowBytes_, bytesLaidOut_)) {}

PangoLineBreaker::~PangoLineBreaker() = default;

bool PangoLineBreaker::wraps() const {
  return std::isfinite(paragraph_.width) && paragraph_.lineBreakMode != NSLineBreakMode::byClipping;
}

bool PangoLineBreaker::cutsRuns() const {
  return wraps() && paragraph_.lineBreakMode != NSLineBreakMode::byCharWrapping;
}

bool PangoLineBreaker::holdsWideRun(std::size_t start, std::size_t end) {
  return cutsRuns() && runs_->firstWideRun(start, end, end).has_value();
}

PangoContext* PangoLineBreaker::directedContext() const {
  return rightToLeft_ ? contexts_.rightToLeft : contexts_.leftToRight;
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
  if (text.size() <= windowBytes_ && !holdsWideRun(0, text.size())) {
    layOutWhole(text.size());
    return truncated_;
  }
  layOutInWindows();
  return truncated_;
}

bool PangoLineBreaker::layOutWhole(std::size_t end) {
  bytesLaidOut_ += end;
  const Lines laidOut(
      makePieceLayout(paragraph_, {.context = contexts_.natural,
                                   .naturalDirection = true,
                                   .rightToLeft = false,
                                   .start = 0,
                                   .end = end,
                                   .lines = wraps() ? PangoPieceLines::wrapped : PangoPieceLines::unwrapped,
                                   .linesPerParagraph = paragraph_.maximumNumberOfLines}));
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
    const bool whole = paragraph.size() <= windowBytes_ && !holdsWideRun(paragraph.start, paragraph.end);
    const bool goOn = whole ? layOutWholeParagraphs(paragraph, direction) : layOutLongParagraph(paragraph, direction);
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
    if (next.next - first.start > windowBytes_ || holdsWideRun(next.start, next.end)) {
      break;
    }
    last = next;
  }
  const bool rightToLeft = !ownDirection && direction == PANGO_DIRECTION_RTL;
  PangoContext* context = ownDirection  ? contexts_.natural
                          : rightToLeft ? contexts_.rightToLeft
                                        : contexts_.leftToRight;
  bytesLaidOut_ += last.end - first.start;
  Lines laidOut(makePieceLayout(paragraph_, {.context = context,
                                             .naturalDirection = ownDirection,
                                             .rightToLeft = rightToLeft,
                                             .start = first.start,
                                             .end = last.end,
                                             .linesPerParagraph = paragraph_.maximumNumberOfLines}));
  truncated_ = truncated_ || pango_layout_is_ellipsized(laidOut.layout.get());
  const std::size_t offset = first.start;
  first = last;
  return show(laidOut, laidOut.lines.size(), offset);
}

bool PangoLineBreaker::layOutLongParagraph(const Paragraph& paragraph, int direction) {
  rightToLeft_ = direction == PANGO_DIRECTION_RTL;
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
    const Batch batch = nextLines(paragraph, start, window);
    std::size_t count = batch.kept;
    bool lastLineFollows = false;
    if (cutsLastLine) {
      // The paragraph's last allowed line holds the rest of it, unless it is its last line anyway.
      const std::size_t beforeLast = maximum - 1 - lineOfParagraph;
      const bool endsOnLastAllowed = batch.whole && batch.laidOut.lines.size() == beforeLast + 1;
      if (count > beforeLast && !endsOnLastAllowed) {
        count = beforeLast;
        lastLineFollows = true;
      }
    }
    if (!show(batch.laidOut, count, start)) {
      return false;
    }
    lineOfParagraph += count;
    if (lastLineFollows) {
      return layOutLastLine(paragraph, start + batch.laidOut.lines[count].start);
    }
    if (batch.whole) {
      return true;
    }
    start = batch.next;
    window = batch.window;
  }
}

PangoLineBreaker::Batch PangoLineBreaker::nextLines(const Paragraph& paragraph, std::size_t start, std::size_t window) {
  const std::string_view text = paragraph_.text;
  const auto windowEnd = [&](std::size_t size) {
    std::size_t end = std::min(paragraph.end, start + size);
    while (end < paragraph.end && isContinuationByte(text[end])) {
      ++end;
    }
    return end;
  };
  const auto layOut = [&](std::size_t end) {
    bytesLaidOut_ += end - start;
    return Lines(makePieceLayout(paragraph_, {.context = directedContext(),
                                              .naturalDirection = false,
                                              .rightToLeft = rightToLeft_,
                                              .start = start,
                                              .end = end}));
  };
  if (const auto wide = cutsRuns() ? runs_->firstWideRun(start, windowEnd(window), paragraph.end) : std::nullopt) {
    if (wide->start == start) {
      PangoRunBreaker::Cut cut = runs_->cut(start, paragraph.end);
      if (!cut.lines.empty()) {
        const std::size_t kept = cut.lines.size();
        return {Lines(std::move(cut.lines)), kept, false, cut.next, windowBytes_};
      }
    } else {
      // The text before the run, with enough of the run that Pango breaks
      // before it: the lines before the run stay.
      Lines laidOut = layOut(wide->headEnd);
      for (std::size_t index = 1; index < laidOut.lines.size(); ++index) {
        if (start + laidOut.lines[index].start == wide->start) {
          return {std::move(laidOut), index, false, wide->start, windowBytes_};
        }
      }
    }
  }
  for (;;) {
    const std::size_t end = windowEnd(window);
    const bool whole = end == paragraph.end;
    Lines laidOut = layOut(end);
    // The text after a window can still move its last two lines: the next
    // window starts at the first of them.
    const std::size_t kept =
        whole ? laidOut.lines.size() : laidOut.lines.size() - std::min<std::size_t>(2, laidOut.lines.size());
    if (kept == 0) {
      window *= 2;
      continue;
    }
    if (whole) {
      return {std::move(laidOut), kept, true, paragraph.end, window};
    }
    const std::size_t next = start + laidOut.lines[kept].start;
    const std::size_t nextSize = nextWindow(laidOut, kept);
    return {std::move(laidOut), kept, false, next, nextSize};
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

bool PangoLineBreaker::layOutLastLine(const Paragraph& paragraph, std::size_t start) {
  const std::string_view text = paragraph_.text;
  const std::size_t rest = paragraph.end - start;
  const PangoPiece lastLine{.context = directedContext(),
                            .naturalDirection = false,
                            .rightToLeft = rightToLeft_,
                            .start = start,
                            .end = paragraph.end,
                            .linesPerParagraph = 1};
  // "…" replaces what the line cannot show: only its ends are laid out, as
  // much of them as it takes to overflow the line.
  const PangoEllipsizeMode mode = ellipsizeMode(paragraph_.lineBreakMode);
  for (std::size_t piece = windowBytes_;; piece *= 2) {
    if (rest <= piece) {
      bytesLaidOut_ += rest;
      const Lines laidOut(makePieceLayout(paragraph_, lastLine));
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
    PangoPiece endsLine = lastLine;
    endsLine.start = 0;
    endsLine.end = ends.size();
    bytesLaidOut_ += ends.size();
    Lines laidOut(makePieceLayout(cut, endsLine));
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

void PangoLineBreaker::drawLine(const PangoShownLine& shown, cairo_t* cairo, double left, double top) {
  if (shown.line != nullptr) {
    cairo_move_to(cairo, left + points(shown.x), top + points(shown.baseline));
    pango_cairo_show_layout_line(cairo, shown.line);
    return;
  }
  // A line cut from a run is laid out alone, placed in the paragraph's
  // width and never broken again.
  bytesLaidOut_ += shown.length;
  const Lines alone(makePieceLayout(paragraph_, {.context = directedContext(),
                                                 .naturalDirection = false,
                                                 .rightToLeft = rightToLeft_,
                                                 .start = shown.start,
                                                 .end = shown.start + shown.length,
                                                 .lines = PangoPieceLines::unbroken}));
  cairo_move_to(cairo, left + points(alone.lines.front().x), top + points(shown.baseline));
  pango_cairo_show_layout_line(cairo, alone.lines.front().line);
}

}  // namespace platform
