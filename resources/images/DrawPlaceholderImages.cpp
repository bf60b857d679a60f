// Draws the images of the resource bundle as simple placeholders: each named
// image at @2x and @3x, a plain shape in the brand's colours on a transparent
// background, sized in points as the screens lay them out.
// Usage: DrawPlaceholderImages <output-folder>

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The drawing kinds drawShape knows; each image picks one.
enum class Shape { chevronRight, chevronLeft, cross, outlinedCross, disc, ring, badge, figure, gradient };

struct Colour {
  double red, green, blue;
};

constexpr Colour brandGreen{33 / 255.0, 160 / 255.0, 56 / 255.0};
constexpr Colour white{1, 1, 1};
constexpr Colour gray{118 / 255.0, 118 / 255.0, 118 / 255.0};
constexpr Colour dark{8 / 255.0, 8 / 255.0, 8 / 255.0};
constexpr Colour orange{254 / 255.0, 109 / 255.0, 30 / 255.0};
constexpr Colour blue{63 / 255.0, 86 / 255.0, 99 / 255.0};

// Width and height are in points; drawImage scales them to pixels.
struct Image {
  const char* name;
  double width;  // points
  double height;
  Shape shape;
  Colour colour;
};

// Each entry is written twice, at @2x and @3x.
constexpr Image images[] = {
    {"chevron_right", 24, 24, Shape::chevronRight, gray},
    {"default_avatar", 48, 48, Shape::disc, gray},
    {"disclosure", 24, 24, Shape::chevronRight, dark},
    {"logo_green", 24, 24, Shape::badge, brandGreen},
    {"logo_white", 24, 24, Shape::badge, white},
    {"Spinner", 48, 48, Shape::ring, brandGreen},
    {"cat_big", 200, 160, Shape::figure, orange},
    {"cat_big_wires", 200, 160, Shape::cross, dark},
    {"half_man", 160, 200, Shape::figure, brandGreen},
    {"morvik_logo", 56, 56, Shape::badge, brandGreen},
    {"vorn_logo", 56, 56, Shape::badge, blue},
    {"gradient_background", 375, 240, Shape::gradient, brandGreen},
    // Close buttons sit on light and dark sheets alike: a light outline
    // keeps the dark cross visible on the dark ones.
    {"ds_ic_24_cross_small", 24, 24, Shape::outlinedCross, dark},
    {"ds_ic_24_chevron_left_alt1", 24, 24, Shape::chevronLeft, dark},
    {"chevron_backward", 24, 24, Shape::chevronLeft, brandGreen},
};

// An X centred in the image, each arm a quarter unit long: in 24 by 24, from (6,6) to (18,18) and
// from (18,6) to (6,18).
void strokeCross(cairo_t* context, double width, double height, double unit) {
  cairo_move_to(context, width / 2 - unit / 4, height / 2 - unit / 4);
  cairo_line_to(context, width / 2 + unit / 4, height / 2 + unit / 4);
  cairo_move_to(context, width / 2 + unit / 4, height / 2 - unit / 4);
  cairo_line_to(context, width / 2 - unit / 4, height / 2 + unit / 4);
  cairo_stroke(context);
}

void drawShape(cairo_t* context, const Image& image) {
  const double width = image.width;
  const double height = image.height;
  // The shorter side sets stroke width and radii, so wide images keep round marks. A 24-point icon
  // gets 2.4-point lines.
  const double unit = std::fmin(width, height);
  cairo_set_source_rgb(context, image.colour.red, image.colour.green, image.colour.blue);
  cairo_set_line_width(context, unit / 10);
  cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
  switch (image.shape) {
    case Shape::chevronRight:
    case Shape::chevronLeft: {
      // The mirror sign flips the chevron. In 24 by 24 right runs (9,6), (15,12), (9,18) and left
      // runs (15,6), (9,12), (15,18).
      const double direction = image.shape == Shape::chevronRight ? 1 : -1;
      cairo_move_to(context, width / 2 - direction * unit / 8, height / 4);
      cairo_line_to(context, width / 2 + direction * unit / 8, height / 2);
      cairo_line_to(context, width / 2 - direction * unit / 8, height * 3 / 4);
      cairo_stroke(context);
      break;
    }
    case Shape::cross:
      strokeCross(context, width, height, unit);
      break;
    case Shape::outlinedCross:
      cairo_save(context);
      cairo_set_source_rgb(context, white.red, white.green, white.blue);
      // The white stroke is 3 points wider than the cross's own, leaving a 1.5-point rim on each
      // side after the coloured cross is drawn over it. The save and restore bring back the
      // image's colour and width.
      cairo_set_line_width(context, unit / 10 + unit / 8);
      strokeCross(context, width, height, unit);
      cairo_restore(context);
      strokeCross(context, width, height, unit);
      break;
    case Shape::disc:
      cairo_arc(context, width / 2, height / 2, unit / 2, 0, 2 * M_PI);
      cairo_fill(context);
      break;
    case Shape::ring:
      // Three quarters of a circle, so the spinner shows a gap.
      cairo_arc(context, width / 2, height / 2, unit * 0.4, 0, 1.5 * M_PI);
      cairo_stroke(context);
      break;
    case Shape::badge:
      cairo_arc(context, width / 2, height / 2, unit * 0.45, 0, 2 * M_PI);
      cairo_stroke(context);
      cairo_move_to(context, width * 0.32, height * 0.52);
      cairo_line_to(context, width * 0.45, height * 0.65);
      cairo_line_to(context, width * 0.7, height * 0.38);
      cairo_stroke(context);
      break;
    case Shape::figure:
      cairo_arc(context, width / 2, height * 0.3, unit * 0.2, 0, 2 * M_PI);
      cairo_fill(context);
      // In cairo's downward y, π to 2π is the upper half, so the body is a half disc resting on
      // the bottom edge. For 200 by 160 the head is radius 32 at (100,48) and the body radius 72
      // at (100,160).
      cairo_arc(context, width / 2, height, unit * 0.45, M_PI, 2 * M_PI);
      cairo_fill(context);
      break;
    case Shape::gradient: {
      // Top to bottom, the colour fades from 30% opacity to none over the whole image.
      cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, 0, height);
      cairo_pattern_add_color_stop_rgba(pattern, 0, image.colour.red, image.colour.green, image.colour.blue, 0.3);
      cairo_pattern_add_color_stop_rgba(pattern, 1, image.colour.red, image.colour.green, image.colour.blue, 0);
      cairo_set_source(context, pattern);
      cairo_paint(context);
      cairo_pattern_destroy(pattern);
      break;
    }
  }
}

bool drawImage(const Image& image, int scale, const std::string& folder) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(image.width * scale),
                                                        static_cast<int>(image.height * scale));
  cairo_t* context = cairo_create(surface);
  // Shapes are drawn in points; at @3x a 24-point icon fills 72 pixels.
  cairo_scale(context, scale, scale);
  drawShape(context, image);
  cairo_destroy(context);
  const std::string file = folder + "/" + image.name + "@" + std::to_string(scale) + "x.png";
  const bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!written) {
    std::fprintf(stderr, "DrawPlaceholderImages: cannot write %s\n", file.c_str());
  }
  return written;
}

}  // namespace

int main(int argumentCount, char** arguments) {
  if (argumentCount != 2) {
    std::fprintf(stderr, "usage: DrawPlaceholderImages <output-folder>\n");
    // Exits with 2 on wrong usage and 1 when any file failed.
    return 2;
  }
  bool allWritten = true;
  for (const auto& image : images) {
    for (const int scale : {2, 3}) {
      // drawImage comes first in the condition, so every file is still tried after one fails.
      allWritten = drawImage(image, scale, arguments[1]) && allWritten;
    }
  }
  return allWritten ? 0 : 1;
}
