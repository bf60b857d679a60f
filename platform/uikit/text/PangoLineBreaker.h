#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/uikit/text/TextEngine.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayoutLine PangoLayoutLine;
typedef struct _cairo cairo_t;

namespace platform {

class PangoRunBreaker;

// The contexts lines are laid out in: `natural` finds each paragraph's
// direction from its text, the other two impose one.
struct PangoContexts {
  PangoContext* natural;
  PangoContext* leftToRight;
  PangoContext* rightToLeft;
};

// A line as shown: the bytes of the text it shows, its logical extents and
// baseline in the paragraph's space (Pango units, the first line's top at
// 0), and Pango's line, valid while it is visited. A line cut from a run
// without a break has no line of Pango's (nor `x`) until it is drawn.
struct PangoShownLine {
  PangoLayoutLine* line;
  std::size_t start;
  std::size_t length;
  int x;
  int y;
  int width;
  int height;
  int baseline;
};

// Breaks a paragraph into lines where Pango breaks it, handing Pango a
// window of the text at a time. Pango's cost for a run it must break
// inside a word grows with the rest of the run on every line, so a long
// unbroken run laid out whole costs the square of its length; in windows
// it costs its length. Text that fits one window is laid out whole; a
// longer text goes by whole paragraphs that fit a window, and a longer
// paragraph by windows of its text, each keeping the lines that the text
// after the window cannot change and starting the next one at the first
// line it let go. Each paragraph keeps the direction Pango finds for it,
// its alignment swapped as Pango swaps it for a right-to-left paragraph.
// A run without a break wider than the line is broken by PangoRunBreaker,
// and a paragraph that holds one goes in windows whatever its length.
// Lines past the paragraph's maximum, or after the visit stops, are not
// laid out. Main thread only.
class PangoLineBreaker {
public:
  using Visit = std::function<bool(const PangoShownLine& line)>;

  // Pango breaks text of at most `windowBytes` as a whole.
  PangoLineBreaker(const PangoContexts& contexts, const TextParagraph& paragraph, std::size_t windowBytes);
  ~PangoLineBreaker();
  PangoLineBreaker(const PangoLineBreaker&) = delete;
  PangoLineBreaker& operator=(const PangoLineBreaker&) = delete;

  // Visits the lines shown, in order, until `visit` answers false; answers
  // whether text was left out or cut with "…".
  bool forEachShownLine(const Visit& visit);
  // Draws a line while it is visited, the paragraph's top left at `left`,
  // `top` (points).
  void drawLine(const PangoShownLine& line, cairo_t* cairo, double left, double top);
  // The bytes of text handed to Pango so far.
  std::size_t bytesLaidOut() const { return bytesLaidOut_; }

private:
  struct Paragraph;
  struct Lines;
  struct Batch;

  bool wraps() const;
  // Whether a run without a break is broken here: where text wraps at words.
  bool cutsRuns() const;
  bool holdsWideRun(std::size_t start, std::size_t end);
  bool layOutWhole(std::size_t end);
  bool layOutInWindows();
  // The paragraph, with those after it that fit the window when it has a
  // direction of its own; `first` becomes the last of them.
  bool layOutWholeParagraphs(Paragraph& first, int direction);
  bool layOutLongParagraph(const Paragraph& paragraph, int direction);
  // The lines of the paragraph from the line starting at `start` that the
  // text after them cannot change.
  Batch nextLines(const Paragraph& paragraph, std::size_t start, std::size_t window);
  // The size of the window after one whose first `kept` lines were kept.
  std::size_t nextWindow(const Lines& laidOut, std::size_t kept) const;
  // The paragraph's last allowed line, from `start`: the rest of the
  // paragraph on one line, cut with "…".
  bool layOutLastLine(const Paragraph& paragraph, std::size_t start);
  // Shows lines of a layout of the text from `offset`; false when the visit
  // stopped or the paragraph's maximum of lines was reached.
  bool show(const Lines& lines, std::size_t count, std::size_t offset);
  PangoContext* directedContext() const;

  PangoContexts contexts_;
  const TextParagraph& paragraph_;
  std::size_t windowBytes_;
  const Visit* visit_ = nullptr;
  std::size_t shown_ = 0;
  int top_ = 0;
  bool truncated_ = false;
  // The direction of the long paragraph being laid out.
  bool rightToLeft_ = false;
  std::size_t bytesLaidOut_ = 0;
  std::unique_ptr<PangoRunBreaker> runs_;
};

}  // namespace platform
