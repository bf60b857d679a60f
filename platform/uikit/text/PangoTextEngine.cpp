/*
 * Implements the Pango back end. It keeps one FreeType-backed Cairo font map, pointed at the font
 * registry's fontconfig configuration, and three contexts: a weak natural direction, forced
 * left-to-right and forced right-to-left. These are built once and shared by every paragraph. Each
 * layout or draw runs inside the registry's withConfiguration callback, where refreshFonts first
 * swaps in a newer configuration if the generation moved, and then a PangoLineBreaker walks the
 * shown lines. Both paths add the breaker's byte count to bytesLaidOut_.
 */
#include "platform/uikit/text/PangoTextEngine.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cassert>

#include "platform/coretext/FontRegistry.h"
#include "platform/foundation/Thread.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/text/PangoLineBreaker.h"

namespace platform {
namespace {

// Pango units are 1024ths of a point (PANGO_SCALE), so 15360 units become 15 points.
CGFloat points(int pangoUnits) { return static_cast<CGFloat>(pangoUnits) / PANGO_SCALE; }

// A context at 72 dpi with unrounded glyph positions, hinting and hinted
// metrics off, in `direction` (weak: each paragraph's own when it has one).
PangoContext* makeContext(PangoFontMap* fontMap, PangoDirection direction) {
  PangoContext* context = pango_font_map_create_context(fontMap);
  pango_context_set_base_dir(context, direction);
  // At 72 dpi one point is one device unit, which matches the absolute sizes that font
  // descriptions set in points.
  pango_cairo_context_set_resolution(context, 72);
  // Unrounded positions keep fractional advances, so a line's width is the sum of its shaped
  // advances rather than of whole units.
  pango_context_set_round_glyph_positions(context, FALSE);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  return context;
}

}  // namespace

PangoTextEngine::PangoTextEngine(std::size_t windowBytes)
    : fontMap_(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT)), windowBytes_(windowBytes) {
  // The constructor takes the configuration together with its generation, so the first
  // refreshFonts call sees the same generation and does nothing.
  FontRegistry::shared().withConfiguration([&](FcConfig* config, std::uint64_t generation) {
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config);
    fontGeneration_ = generation;
  });
  contexts_ = {makeContext(fontMap_, PANGO_DIRECTION_WEAK_LTR), makeContext(fontMap_, PANGO_DIRECTION_LTR),
               makeContext(fontMap_, PANGO_DIRECTION_RTL)};
}

PangoTextEngine::~PangoTextEngine() {
  for (PangoContext* context : {contexts_.natural, contexts_.leftToRight, contexts_.rightToLeft}) {
    g_object_unref(context);
  }
  g_object_unref(fontMap_);
}

FontMetrics PangoTextEngine::metrics(const UIFont& font) {
  const CTFontFaceMetrics& units = font.face().metrics;
  // Face units scale by point size over units per em. With a 2048-unit em at 16 points, one unit
  // is 1/128 point, so an ascender of 1900 units is about 14.84 points.
  const CGFloat scale = font.pointSize() / units.unitsPerEm;
  return {units.ascender * scale, units.descender * scale, units.height * scale};
}

void PangoTextEngine::refreshFonts(FcConfig* config, std::uint64_t generation) {
  // Pango's caches are dropped only when the generation changed; config_changed and
  // context_changed make later layouts load fonts from the new set.
  if (generation != fontGeneration_) {
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config);
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap_));
    for (PangoContext* context : {contexts_.natural, contexts_.leftToRight, contexts_.rightToLeft}) {
      pango_context_changed(context);
    }
    fontGeneration_ = generation;
  }
}

TextLayout PangoTextEngine::layoutText(const TextParagraph& paragraph) {
  assert(Thread::isMainThread());
  TextLayout result;
  FontRegistry::shared().withConfiguration([&](FcConfig* config, std::uint64_t generation) {
    refreshFonts(config, generation);
    int bottom = 0;
    PangoLineBreaker breaker(contexts_, paragraph, windowBytes_);
    // The callback returns true so that every line is taken. Each call overwrites bottom, so it
    // ends as the last line's y plus height.
    result.truncated = breaker.forEachShownLine([&](const PangoShownLine& line) {
      result.lines.push_back({line.start, line.length, points(line.width)});
      bottom = line.y + line.height;
      return true;
    });
    bytesLaidOut_ += breaker.bytesLaidOut();
    CGFloat width = 0;
    for (const TextLine& line : result.lines) {
      width = std::max(width, line.width);
    }
    // Under clipping the reported width never exceeds the paragraph's width, even when a line is
    // wider.
    if (paragraph.lineBreakMode == NSLineBreakMode::byClipping) {
      width = std::min(width, paragraph.width);
    }
    result.size = {width, points(bottom)};
  });
  return result;
}

void PangoTextEngine::drawText(const TextParagraph& paragraph, CGPoint origin, const CGColor& color,
                               CGContext& context) {
  assert(Thread::isMainThread());
  cairo_t* cairo = context.cairo();
  const auto rgba = color.sRGBComponents();
  double clipLeft = 0;
  double clipTop = 0;
  double clipRight = 0;
  double clipBottom = 0;
  // The clip extents are read in user space before the save, so lines lying outside them can be
  // skipped below.
  cairo_clip_extents(cairo, &clipLeft, &clipTop, &clipRight, &clipBottom);
  FontRegistry::shared().withConfiguration([&](FcConfig* config, std::uint64_t generation) {
    refreshFonts(config, generation);
    // Saving and restoring around the drawing keeps the source color from leaking into the
    // caller's context.
    cairo_save(cairo);
    cairo_set_source_rgba(cairo, rgba[0], rgba[1], rgba[2], rgba[3]);
    // Lines below what the context shows are not laid out; a line's glyphs
    // may reach a line's height beyond its box.
    PangoLineBreaker breaker(contexts_, paragraph, windowBytes_);
    breaker.forEachShownLine([&](const PangoShownLine& line) {
      const CGFloat top = origin.y + points(line.y);
      const CGFloat height = points(line.height);
      // Returning false ends the walk, so no later line is laid out once a line's top is more than
      // its own height below the clip.
      if (top > clipBottom + height) {
        return false;
      }
      // With 20-point lines and a clip top of 100, a line whose top is at 60 is drawn (60 + 40
      // reaches 100) and one at 59 is skipped.
      if (top + 2 * height >= clipTop) {
        breaker.drawLine(line, cairo, origin.x, origin.y);
      }
      return true;
    });
    bytesLaidOut_ += breaker.bytesLaidOut();
    cairo_restore(cairo);
  });
}

}  // namespace platform
