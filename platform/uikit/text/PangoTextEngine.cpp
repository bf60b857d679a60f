#include "platform/uikit/text/PangoTextEngine.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>

#include "platform/coretext/FontRegistry.h"
#include "platform/foundation/Thread.h"
#include "platform/uikit/UIFont.h"

namespace platform {
namespace {

struct LayoutRelease {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPointer = std::unique_ptr<PangoLayout, LayoutRelease>;

CGFloat points(int pangoUnits) { return static_cast<CGFloat>(pangoUnits) / PANGO_SCALE; }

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

PangoAlignment alignment(NSTextAlignment value) {
  switch (value) {
    case NSTextAlignment::center:
      return PANGO_ALIGN_CENTER;
    case NSTextAlignment::right:
      return PANGO_ALIGN_RIGHT;
    default:
      return PANGO_ALIGN_LEFT;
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

LayoutPointer makeLayout(PangoContext* context, const TextParagraph& paragraph) {
  LayoutPointer layout(pango_layout_new(context));
  PangoFontDescription* description = fontDescription(*paragraph.font);
  pango_layout_set_font_description(layout.get(), description);
  pango_font_description_free(description);
  pango_layout_set_text(layout.get(), paragraph.text.data(), static_cast<int>(paragraph.text.size()));
  // Clipped text keeps each paragraph on one line; the box cuts it when drawn.
  if (std::isfinite(paragraph.width) && paragraph.lineBreakMode != NSLineBreakMode::byClipping) {
    pango_layout_set_width(layout.get(), pangoUnits(paragraph.width));
    pango_layout_set_wrap(layout.get(), paragraph.lineBreakMode == NSLineBreakMode::byCharWrapping
                                            ? PANGO_WRAP_CHAR
                                            : PANGO_WRAP_WORD_CHAR);
    // Without a limit on lines nothing is truncated; a negative height is
    // a number of lines per paragraph.
    if (paragraph.maximumNumberOfLines > 0) {
      pango_layout_set_ellipsize(layout.get(), ellipsizeMode(paragraph.lineBreakMode));
      pango_layout_set_height(layout.get(), -paragraph.maximumNumberOfLines);
    }
    pango_layout_set_alignment(layout.get(), alignment(paragraph.alignment));
    pango_layout_set_justify(layout.get(), paragraph.alignment == NSTextAlignment::justified);
  }
  return layout;
}

// Visits the lines shown, with their logical extents and baseline in layout space.
void forEachShownLine(PangoLayout* layout, int maximumNumberOfLines,
                      const std::function<void(PangoLayoutLine*, const PangoRectangle&, int baseline)>& visit) {
  PangoLayoutIter* iterator = pango_layout_get_iter(layout);
  int index = 0;
  do {
    if (maximumNumberOfLines > 0 && index == maximumNumberOfLines) {
      break;
    }
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iterator, nullptr, &logical);
    visit(pango_layout_iter_get_line_readonly(iterator), logical, pango_layout_iter_get_baseline(iterator));
    ++index;
  } while (pango_layout_iter_next_line(iterator));
  pango_layout_iter_free(iterator);
}

}  // namespace

PangoTextEngine::PangoTextEngine()
    : fontMap_(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT)),
      context_(pango_font_map_create_context(fontMap_)) {
  FontRegistry::shared().withConfiguration([&](FcConfig* config, std::uint64_t generation) {
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config);
    fontGeneration_ = generation;
  });
  pango_cairo_context_set_resolution(context_, 72);
  pango_context_set_round_glyph_positions(context_, FALSE);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
}

PangoTextEngine::~PangoTextEngine() {
  g_object_unref(context_);
  g_object_unref(fontMap_);
}

FontMetrics PangoTextEngine::metrics(const UIFont& font) {
  const CTFontFaceMetrics& units = font.face().metrics;
  const CGFloat scale = font.pointSize() / units.unitsPerEm;
  return {units.ascender * scale, units.descender * scale, units.height * scale};
}

void PangoTextEngine::refreshFonts(FcConfig* config, std::uint64_t generation) {
  if (generation != fontGeneration_) {
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config);
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap_));
    pango_context_changed(context_);
    fontGeneration_ = generation;
  }
}

TextLayout PangoTextEngine::layoutText(const TextParagraph& paragraph) {
  assert(Thread::isMainThread());
  TextLayout result;
  FontRegistry::shared().withConfiguration([&](FcConfig* config, std::uint64_t generation) {
    refreshFonts(config, generation);
    const LayoutPointer layout = makeLayout(context_, paragraph);
    int bottom = 0;
    forEachShownLine(layout.get(), paragraph.maximumNumberOfLines,
                     [&](PangoLayoutLine* line, const PangoRectangle& logical, int) {
                       result.lines.push_back({static_cast<std::size_t>(line->start_index),
                                               static_cast<std::size_t>(line->length), points(logical.width)});
                       bottom = logical.y + logical.height;
                     });
    CGFloat width = 0;
    for (const TextLine& line : result.lines) {
      width = std::max(width, line.width);
    }
    if (paragraph.lineBreakMode == NSLineBreakMode::byClipping) {
      width = std::min(width, paragraph.width);
    }
    result.size = {width, points(bottom)};
    result.truncated = pango_layout_is_ellipsized(layout.get()) ||
                       static_cast<int>(result.lines.size()) < pango_layout_get_line_count(layout.get());
  });
  return result;
}

void PangoTextEngine::drawText(const TextParagraph& paragraph, CGPoint origin, const CGColor& color,
                               CGContext& context) {
  assert(Thread::isMainThread());
  cairo_t* cairo = context.cairo();
  const auto rgba = color.sRGBComponents();
  FontRegistry::shared().withConfiguration([&](FcConfig* config, std::uint64_t generation) {
    refreshFonts(config, generation);
    const LayoutPointer layout = makeLayout(context_, paragraph);
    cairo_save(cairo);
    cairo_set_source_rgba(cairo, rgba[0], rgba[1], rgba[2], rgba[3]);
    forEachShownLine(layout.get(), paragraph.maximumNumberOfLines,
                     [&](PangoLayoutLine* line, const PangoRectangle& logical, int baseline) {
                       cairo_move_to(cairo, origin.x + points(logical.x), origin.y + points(baseline));
                       pango_cairo_show_layout_line(cairo, line);
                     });
    cairo_restore(cairo);
  });
}

}  // namespace platform
