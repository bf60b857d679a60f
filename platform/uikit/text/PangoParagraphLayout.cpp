#include "platform/uikit/text/PangoParagraphLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/uikit/UIFont.h"

namespace platform {
namespace {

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

}  // namespace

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

PangoLayoutPointer makePieceLayout(const TextParagraph& paragraph, const PangoPiece& piece) {
  PangoLayoutPointer layout(pango_layout_new(piece.context));
  PangoFontDescription* description = fontDescription(*paragraph.font);
  pango_layout_set_font_description(layout.get(), description);
  pango_font_description_free(description);
  pango_layout_set_auto_dir(layout.get(), piece.naturalDirection);
  pango_layout_set_text(layout.get(), paragraph.text.data() + piece.start, static_cast<int>(piece.end - piece.start));
  // The platform breaks a word wider than the line between its characters
  // without adding a hyphen.
  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
  if (piece.lines == PangoPieceLines::unbroken) {
    pango_attr_list_insert(attributes, pango_attr_allow_breaks_new(FALSE));
  }
  pango_layout_set_attributes(layout.get(), attributes);
  pango_attr_list_unref(attributes);
  // Clipped text keeps each paragraph on one line; the box cuts it when drawn.
  if (piece.lines == PangoPieceLines::unwrapped) {
    return layout;
  }
  pango_layout_set_width(layout.get(), pangoUnits(paragraph.width));
  pango_layout_set_wrap(layout.get(), paragraph.lineBreakMode == NSLineBreakMode::byCharWrapping
                                          ? PANGO_WRAP_CHAR
                                          : PANGO_WRAP_WORD_CHAR);
  // Without a limit on lines nothing is truncated; a negative height is
  // a number of lines per paragraph.
  if (piece.linesPerParagraph > 0) {
    pango_layout_set_ellipsize(layout.get(), ellipsizeMode(paragraph.lineBreakMode));
    pango_layout_set_height(layout.get(), -piece.linesPerParagraph);
  }
  pango_layout_set_alignment(layout.get(), alignment(paragraph.alignment, piece.rightToLeft));
  pango_layout_set_justify(layout.get(), paragraph.alignment == NSTextAlignment::justified);
  // A line cut from a longer text is stretched as it would be there, where
  // it is not the last.
  pango_layout_set_justify_last_line(
      layout.get(), piece.lines == PangoPieceLines::unbroken && paragraph.alignment == NSTextAlignment::justified);
  return layout;
}

}  // namespace platform
