/*
 * Draws the stand's six icons with cairo into in-memory PNG files. Each Icon entry pairs a file
 * name with a glyph and a pixel size. drawIcon scales a square ARGB surface so that the glyph's
 * unit-square coordinates fill it, draws the glyph, and streams the PNG into a string through
 * appendTo. drawStandIcons gathers the results by file name and leaves out any icon whose encoding
 * failed.
 */
#include "tools/stand/StandIcons.h"

#include <cairo.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace morvik::stand {
namespace {

enum class Glyph { document, shield, person, bell, pin };

struct Icon {
  const char* name;
  Glyph glyph;
  int pixels;
};

// A hotkey centres its picture unscaled in a 56-point square.
constexpr int kHotkeyPixels = 36;
// A row scales its picture into 36 points; three pixels a point stay sharp on the demo's screen.
constexpr int kRowPixels = 108;

// Worked sizes: hotkey pictures are 36 by 36 pixels, and row pictures are 108 pixels, which is 36
// points at three pixels a point. The document glyph appears twice, once at each size.
constexpr Icon kIcons[] = {
    {"hotkey-documents.png", Glyph::document, kHotkeyPixels},
    {"hotkey-security.png", Glyph::shield, kHotkeyPixels},
    {"row-person.png", Glyph::person, kRowPixels},
    {"row-bell.png", Glyph::bell, kRowPixels},
    {"row-document.png", Glyph::document, kRowPixels},
    {"row-pin.png", Glyph::pin, kRowPixels},
};

// Strokes cut out of a filled glyph, so the background shows through.
void cutOut(cairo_t* context, double width) {
  // Save and restore keep the CLEAR operator and the line settings from leaking into later
  // drawing; the stroke consumes whatever path the caller built.
  cairo_save(context);
  cairo_set_operator(context, CAIRO_OPERATOR_CLEAR);
  cairo_set_line_width(context, width);
  cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(context);
  cairo_restore(context);
}

// Each glyph fills the unit square, dark on transparent.
void drawGlyph(cairo_t* context, Glyph glyph) {
  // The surface starts fully transparent, so everything not filled here stays see-through.
  cairo_set_source_rgb(context, 0.1, 0.1, 0.1);
  switch (glyph) {
    case Glyph::document:
      cairo_move_to(context, 0.25, 0.12);
      cairo_line_to(context, 0.6, 0.12);
      cairo_line_to(context, 0.77, 0.29);
      cairo_line_to(context, 0.77, 0.88);
      cairo_line_to(context, 0.25, 0.88);
      cairo_close_path(context);
      cairo_fill(context);
      // The fold line and the three text lines form one path, which cutOut strokes in one go; the
      // earlier fill has already consumed the outline.
      cairo_move_to(context, 0.6, 0.12);
      cairo_line_to(context, 0.6, 0.29);
      cairo_line_to(context, 0.77, 0.29);
      for (const double y : {0.5, 0.62, 0.74}) {
        cairo_move_to(context, 0.36, y);
        cairo_line_to(context, 0.66, y);
      }
      cutOut(context, 0.05);
      break;
    case Glyph::shield:
      cairo_move_to(context, 0.5, 0.1);
      cairo_line_to(context, 0.82, 0.22);
      cairo_line_to(context, 0.82, 0.48);
      cairo_curve_to(context, 0.82, 0.7, 0.66, 0.83, 0.5, 0.9);
      cairo_curve_to(context, 0.34, 0.83, 0.18, 0.7, 0.18, 0.48);
      cairo_line_to(context, 0.18, 0.22);
      cairo_close_path(context);
      cairo_fill(context);
      // A check mark, cut out of the filled shield.
      cairo_move_to(context, 0.36, 0.5);
      cairo_line_to(context, 0.47, 0.61);
      cairo_line_to(context, 0.66, 0.4);
      cutOut(context, 0.08);
      break;
    case Glyph::person:
      cairo_arc(context, 0.5, 0.34, 0.16, 0, 2 * std::numbers::pi);
      cairo_fill(context);
      // An arc from pi to 2 pi runs over the top, because cairo's y axis points down. This gives a
      // half disc for the shoulders, spanning x 0.18 to 0.82 and y 0.58 to 0.9.
      cairo_arc(context, 0.5, 0.9, 0.32, std::numbers::pi, 2 * std::numbers::pi);
      cairo_fill(context);
      break;
    case Glyph::bell:
      cairo_move_to(context, 0.2, 0.72);
      cairo_line_to(context, 0.3, 0.62);
      cairo_line_to(context, 0.3, 0.45);
      cairo_curve_to(context, 0.3, 0.28, 0.4, 0.2, 0.5, 0.2);
      cairo_curve_to(context, 0.6, 0.2, 0.7, 0.28, 0.7, 0.45);
      cairo_line_to(context, 0.7, 0.62);
      cairo_line_to(context, 0.8, 0.72);
      cairo_close_path(context);
      cairo_fill(context);
      // The clapper below the rim, then the knob on top.
      cairo_arc(context, 0.5, 0.8, 0.07, 0, 2 * std::numbers::pi);
      cairo_fill(context);
      cairo_arc(context, 0.5, 0.17, 0.05, 0, 2 * std::numbers::pi);
      cairo_fill(context);
      break;
    case Glyph::pin: {
      // A round head whose sides run on as tangents to the tip.
      const double radius = 0.25;
      const double centreY = 0.4;
      const double tipY = 0.88;
      // Angle between the centre-to-tip line and the radius to the tangent point. Worked example:
      // acos(0.25 / 0.48) is about 1.02 rad, so the arc runs from pi/2 + 1.02, round over the top,
      // to pi/2 - 1.02 + 2 pi.
      const double side = std::acos(radius / (tipY - centreY));
      // Even-odd filling turns the small inner circle into a hole.
      cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_arc(context, 0.5, centreY, radius, std::numbers::pi / 2 + side, 2.5 * std::numbers::pi - side);
      cairo_line_to(context, 0.5, tipY);
      cairo_close_path(context);
      // Without a new sub-path, the arc would be joined to the closed outline by a line.
      cairo_new_sub_path(context);
      cairo_arc(context, 0.5, centreY, 0.09, 0, 2 * std::numbers::pi);
      cairo_fill(context);
      break;
    }
  }
}

// Cairo's write callback: each chunk is appended to the std::string passed as the closure, and it
// never reports failure.
cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::optional<std::string> drawIcon(const Icon& icon) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, icon.pixels, icon.pixels);
  cairo_t* context = cairo_create(surface);
  // Worked example: after scaling, the unit coordinate 0.5 lands at 18 pixels on a hotkey icon and
  // at 54 on a row icon.
  cairo_scale(context, icon.pixels, icon.pixels);
  drawGlyph(context, icon.glyph);
  // The context is no longer needed; the surface keeps the pixels for encoding.
  cairo_destroy(context);
  std::string png;
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface, appendTo, &png);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) return std::nullopt;
  return png;
}

}  // namespace

std::map<std::string, std::string> drawStandIcons() {
  std::map<std::string, std::string> icons;
  for (const Icon& icon : kIcons) {
    // The names in kIcons are distinct, so each PNG is stored under its own key.
    if (auto png = drawIcon(icon)) icons.emplace(icon.name, std::move(*png));
  }
  return icons;
}

}  // namespace morvik::stand
