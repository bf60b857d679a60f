#pragma once

#include <pango/pango.h>

#include <cstddef>
#include <memory>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/text/TextEngine.h"

namespace platform {

struct PangoLayoutRelease {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using PangoLayoutPointer = std::unique_ptr<PangoLayout, PangoLayoutRelease>;

// Points in Pango units, held to what a layout's width takes.
int pangoUnits(CGFloat points);
PangoEllipsizeMode ellipsizeMode(NSLineBreakMode mode);

// How a piece of a paragraph's text is laid out: on one line per paragraph,
// wrapped at the paragraph's width, or at that width and aligned there but
// never broken (a line already cut from a longer text).
enum class PangoPieceLines { unwrapped, wrapped, unbroken };

// A piece of a paragraph's text, from `start` to `end`: in the natural
// context as the paragraph would be laid out whole; in another, in its
// direction. Wrapped, a maximum of lines applies to each paragraph and,
// with truncation, cuts its last allowed line with "…".
struct PangoPiece {
  PangoContext* context;
  bool naturalDirection;
  bool rightToLeft;
  std::size_t start;
  std::size_t end;
  PangoPieceLines lines = PangoPieceLines::wrapped;
  int linesPerParagraph = 0;
};

// The layout of a piece in the paragraph's font, alignment and line breaks.
PangoLayoutPointer makePieceLayout(const TextParagraph& paragraph, const PangoPiece& piece);

}  // namespace platform
