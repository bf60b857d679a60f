#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/uikit/text/PangoLineBreaker.h"
#include "platform/uikit/text/PangoParagraphLayout.h"
#include "platform/uikit/text/TextEngine.h"

namespace platform {

// Breaks runs of text that offer no line break (a word, with what may not
// be parted from it) and are wider than the line, as Pango breaks them:
// each line holds the clusters that fit, at least one, and the rest of the
// run that fits a line is left to Pango with the text after it. Pango would
// shape the rest of the run again for every such line; here a run is shaped
// once, a piece of at most `pieceBytes` at a time. Text with a break at
// least every `minimumRunBytes` is left to Pango alone. Main thread only.
class PangoRunBreaker {
public:
  static constexpr std::size_t minimumRunBytes = 32;

  PangoRunBreaker(PangoContext* context, const TextParagraph& paragraph, std::size_t pieceBytes,
                  std::size_t& bytesLaidOut);
  ~PangoRunBreaker();
  PangoRunBreaker(const PangoRunBreaker&) = delete;
  PangoRunBreaker& operator=(const PangoRunBreaker&) = delete;

  // A run wider than the line, and where its first cluster past the width ends.
  struct WideRun {
    std::size_t start;
    std::size_t headEnd;
  };
  // The first run wider than the line that starts in [from, to), the text
  // read up to `limit`.
  std::optional<WideRun> firstWideRun(std::size_t from, std::size_t to, std::size_t limit);

  // The lines a run starting a line at `start` fills, in the space of the
  // text from `start` (as a layout of it would give them, without Pango's
  // line), and where the rest of the text goes on. No lines when the run
  // fits a line or its piece cannot tell.
  struct Cut {
    std::vector<PangoShownLine> lines;
    std::size_t next = 0;
  };
  Cut cut(std::size_t start, std::size_t limit);

private:
  struct Piece;
  const Piece& measure(std::size_t start, std::size_t limit);
  // The width of a line cut from a run, shaped alone as it is drawn: within
  // the run its last character is kerned against the next line's first.
  int lineWidth(std::size_t start, std::size_t end);

  PangoContext* context_;
  const TextParagraph& paragraph_;
  std::size_t pieceBytes_;
  std::size_t& bytesLaidOut_;
  int width_;
  std::unique_ptr<Piece> piece_;
  PangoLayoutPointer lineLayout_;
};

}  // namespace platform
