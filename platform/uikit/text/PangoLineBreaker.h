#pragma once

#include <cstddef>
#include <functional>

#include "platform/uikit/text/TextEngine.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayoutLine PangoLayoutLine;

namespace platform {

// The contexts lines are laid out in: `natural` finds each paragraph's
// direction from its text, the other two impose one.
struct PangoContexts {
  PangoContext* natural;
  PangoContext* leftToRight;
  PangoContext* rightToLeft;
};

// A line as shown: the bytes of the text it shows, its logical extents and
// baseline in the paragraph's space (Pango units, the first line's top at
// 0), and Pango's line, valid while it is visited.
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
// Lines past the paragraph's maximum, or after the visit stops, are not
// laid out. Main thread only.
class PangoLineBreaker {
public:
  using Visit = std::function<bool(const PangoShownLine& line)>;

  // Pango breaks text of at most `windowBytes` as a whole.
  PangoLineBreaker(const PangoContexts& contexts, const TextParagraph& paragraph, std::size_t windowBytes);

  // Visits the lines shown, in order, until `visit` answers false; answers
  // whether text was left out or cut with "…".
  bool forEachShownLine(const Visit& visit);
  // The bytes of text handed to Pango so far.
  std::size_t bytesLaidOut() const { return bytesLaidOut_; }

private:
  struct Paragraph;
  struct Lines;

  bool wraps() const;
  bool layOutWhole(std::size_t end);
  bool layOutInWindows();
  // The paragraph, with those after it that fit the window when it has a
  // direction of its own; `first` becomes the last of them.
  bool layOutWholeParagraphs(Paragraph& first, int direction);
  bool layOutLongParagraph(const Paragraph& paragraph, int direction);
  // The size of the window after one whose first `kept` lines were kept.
  std::size_t nextWindow(const Lines& laidOut, std::size_t kept) const;
  // The paragraph's last allowed line, from `start`: the rest of the
  // paragraph on one line, cut with "…".
  bool layOutLastLine(const Paragraph& paragraph, std::size_t start, int direction);
  // Shows lines of a layout of the text from `offset`; false when the visit
  // stopped or the paragraph's maximum of lines was reached.
  bool show(const Lines& lines, std::size_t count, std::size_t offset);

  PangoContexts contexts_;
  const TextParagraph& paragraph_;
  std::size_t windowBytes_;
  const Visit* visit_ = nullptr;
  std::size_t shown_ = 0;
  int top_ = 0;
  bool truncated_ = false;
  std::size_t bytesLaidOut_ = 0;
};

}  // namespace platform
