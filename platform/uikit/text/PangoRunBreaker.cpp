#include "platform/uikit/text/PangoRunBreaker.h"

#include <pango/pango.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/uikit/text/PangoParagraphLayout.h"

namespace platform {
namespace {

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

bool isAsciiWhitespace(char byte) {
  return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f' || byte == '\v';
}

}  // namespace

// A piece of the text shaped on one line: its characters' widths, the
// breaks Pango finds in it, and the extents of each character's run.
struct PangoRunBreaker::Piece {
  std::size_t start = 0;
  std::size_t end = 0;
  std::size_t limit = 0;
  PangoLayoutPointer layout;
  const PangoLogAttr* attributes = nullptr;
  // The byte of each character from `start`, and the piece's end.
  std::vector<std::size_t> offsets;
  // The width of the characters before each.
  std::vector<std::int64_t> advances;
  // The logical top and bottom of each character's run, from its baseline.
  std::vector<int> tops;
  std::vector<int> bottoms;

  std::size_t characters() const { return offsets.size() - 1; }
  // Whether the text goes on past the piece, so that a run reaching its end
  // may be longer and its last cluster shaped otherwise.
  bool cutShort() const { return end < limit; }
  std::int64_t width(std::size_t from, std::size_t to) const { return advances[to] - advances[from]; }
  std::size_t characterAt(std::size_t byte) const {
    return static_cast<std::size_t>(std::lower_bound(offsets.begin(), offsets.end(), byte) - offsets.begin());
  }

  // The run from character `first`: up to the next break, without the
  // white space before it; `open` when it reaches the end of a piece cut short.
  struct Run {
    std::size_t end;
    bool open;
  };
  Run runFrom(std::size_t first) const {
    std::size_t next = first + 1;
    while (next < characters() && !attributes[next].is_line_break) {
      ++next;
    }
    if (next == characters() && cutShort()) {
      return {next, true};
    }
    while (next > first + 1 && attributes[next - 1].is_white) {
      --next;
    }
    return {next, false};
  }

  // The first line a run from character `first` fills: where it ends and
  // where the cluster that no longer fits ends. None when the rest of the
  // run fits, or when that cluster ends the piece and may still change.
  struct Line {
    std::size_t end;
    std::size_t overflowEnd;
  };
  std::optional<Line> firstLine(std::size_t first, const Run& run, int lineWidth) const {
    if (!run.open && width(first, run.end) <= lineWidth) {
      return std::nullopt;
    }
    std::size_t fits = first;
    for (std::size_t next = first + 1; next <= run.end; ++next) {
      if (next < run.end && !attributes[next].is_char_break) {
        continue;
      }
      if (width(first, next) <= lineWidth) {
        fits = next;
        continue;
      }
      if (run.open && next == characters()) {
        return std::nullopt;
      }
      // A cluster wider than the line has a line of its own.
      return Line{fits == first ? next : fits, next};
    }
    return std::nullopt;
  }
};

PangoRunBreaker::PangoRunBreaker(PangoContext* context, const TextParagraph& paragraph, std::size_t pieceBytes,
                                 std::size_t& bytesLaidOut)
    : context_(context),
      paragraph_(paragraph),
      pieceBytes_(std::max(pieceBytes, minimumRunBytes)),
      bytesLaidOut_(bytesLaidOut),
      width_(pangoUnits(paragraph.width)) {}

PangoRunBreaker::~PangoRunBreaker() = default;

const PangoRunBreaker::Piece& PangoRunBreaker::measure(std::size_t start, std::size_t limit) {
  const std::string_view text = paragraph_.text;
  std::size_t end = std::min(limit, start + pieceBytes_);
  while (end < limit && isContinuationByte(text[end])) {
    ++end;
  }
  if (piece_ && piece_->start == start && piece_->end == end && piece_->limit == limit) {
    return *piece_;
  }
  auto piece = std::make_unique<Piece>();
  piece->start = start;
  piece->end = end;
  piece->limit = limit;
  bytesLaidOut_ += end - start;
  piece->layout = makePieceLayout(paragraph_, {.context = context_,
                                               .naturalDirection = false,
                                               .rightToLeft = false,
                                               .start = start,
                                               .end = end,
                                               .lines = PangoPieceLines::unwrapped});
  const char* laidOut = pango_layout_get_text(piece->layout.get());
  for (const char* character = laidOut; character < laidOut + (end - start); character = g_utf8_next_char(character)) {
    piece->offsets.push_back(static_cast<std::size_t>(character - laidOut));
  }
  piece->offsets.push_back(end - start);
  int attributeCount = 0;
  piece->attributes = pango_layout_get_log_attrs_readonly(piece->layout.get(), &attributeCount);
  const std::size_t characters = piece->characters();
  std::vector<int> widths(characters, 0);
  piece->tops.assign(characters, 0);
  piece->bottoms.assign(characters, 0);
  for (GSList* line = pango_layout_get_lines_readonly(piece->layout.get()); line != nullptr; line = line->next) {
    for (GSList* run = static_cast<PangoLayoutLine*>(line->data)->runs; run != nullptr; run = run->next) {
      auto* glyphs = static_cast<PangoGlyphItem*>(run->data);
      const std::size_t first = piece->characterAt(static_cast<std::size_t>(glyphs->item->offset));
      pango_glyph_item_get_logical_widths(glyphs, laidOut, widths.data() + first);
      PangoRectangle logical;
      pango_glyph_string_extents(glyphs->glyphs, glyphs->item->analysis.font, nullptr, &logical);
      for (std::size_t index = first; index < first + static_cast<std::size_t>(glyphs->item->num_chars); ++index) {
        piece->tops[index] = logical.y;
        piece->bottoms[index] = logical.y + logical.height;
      }
    }
  }
  piece->advances.assign(characters + 1, 0);
  for (std::size_t index = 0; index < characters; ++index) {
    piece->advances[index + 1] = piece->advances[index] + widths[index];
  }
  piece_ = std::move(piece);
  return *piece_;
}

std::optional<PangoRunBreaker::WideRun> PangoRunBreaker::firstWideRun(std::size_t from, std::size_t to,
                                                                      std::size_t limit) {
  const std::string_view text = paragraph_.text;
  // A run holds no ASCII white space but where a break may not follow it:
  // only stretches without one long enough to hold a long run are shaped.
  std::size_t stretch = from;
  for (;;) {
    while (stretch < to && isAsciiWhitespace(text[stretch])) {
      ++stretch;
    }
    if (stretch >= to) {
      return std::nullopt;
    }
    std::size_t stretchEnd = stretch;
    while (stretchEnd < std::min(limit, stretch + minimumRunBytes) && !isAsciiWhitespace(text[stretchEnd])) {
      ++stretchEnd;
    }
    if (stretchEnd - stretch < minimumRunBytes) {
      stretch = stretchEnd;
      continue;
    }
    const Piece& piece = measure(stretch, limit);
    std::size_t first = 0;
    while (first < piece.characters() && piece.start + piece.offsets[first] < to) {
      const Piece::Run run = piece.runFrom(first);
      if (run.open || piece.offsets[run.end] - piece.offsets[first] >= minimumRunBytes) {
        if (const auto line = piece.firstLine(first, run, width_)) {
          return WideRun{piece.start + piece.offsets[first], piece.start + piece.offsets[line->overflowEnd]};
        }
      }
      // A run that a whole piece does not overfill is left to Pango, which
      // breaks it into few lines of a line this wide.
      if (run.open) {
        return std::nullopt;
      }
      first = run.end;
      while (first < piece.characters() && !piece.attributes[first].is_line_break) {
        ++first;
      }
    }
    stretch = piece.start + piece.offsets[first];
  }
}

int PangoRunBreaker::lineWidth(std::size_t start, std::size_t end) {
  bytesLaidOut_ += end - start;
  // One layout takes each line in turn: only its text changes.
  if (!lineLayout_) {
    lineLayout_ = makePieceLayout(paragraph_, {.context = context_,
                                               .naturalDirection = false,
                                               .rightToLeft = false,
                                               .start = start,
                                               .end = end,
                                               .lines = PangoPieceLines::unwrapped});
  } else {
    pango_layout_set_text(lineLayout_.get(), paragraph_.text.data() + start, static_cast<int>(end - start));
  }
  PangoRectangle logical;
  pango_layout_get_extents(lineLayout_.get(), nullptr, &logical);
  return logical.width;
}

PangoRunBreaker::Cut PangoRunBreaker::cut(std::size_t start, std::size_t limit) {
  const Piece& piece = measure(start, limit);
  const Piece::Run run = piece.runFrom(0);
  Cut cut;
  std::size_t first = 0;
  int top = 0;
  while (const auto line = piece.firstLine(first, run, width_)) {
    int lineTop = std::numeric_limits<int>::max();
    int lineBottom = std::numeric_limits<int>::min();
    for (std::size_t index = first; index < line->end; ++index) {
      lineTop = std::min(lineTop, piece.tops[index]);
      lineBottom = std::max(lineBottom, piece.bottoms[index]);
    }
    cut.lines.push_back({.line = nullptr,
                         .start = piece.offsets[first],
                         .length = piece.offsets[line->end] - piece.offsets[first],
                         .x = 0,
                         .y = top,
                         .width = lineWidth(start + piece.offsets[first], start + piece.offsets[line->end]),
                         .height = lineBottom - lineTop,
                         .baseline = top - lineTop});
    top += lineBottom - lineTop;
    first = line->end;
  }
  cut.next = start + piece.offsets[first];
  return cut;
}

}  // namespace platform
