/*
 * Implements litehtml's drawing and layout callbacks over a cairo-backed CGContext, so litehtml
 * can measure fonts, fetch pictures and style sheets, and paint its boxes. The device contexts and
 * font handles passed to litehtml are raw pointers to a CGContext and to PageFont entries in
 * fonts_, and contextOf and fontOf cast them back. Clips pushed by set_clip stack in clips_. Every
 * drawing call saves the graphics state, applies all the clips, draws, and then restores, so no
 * call leaks clips, colours or fill rules into the next. Relative addresses resolve against
 * baseURL_, which starts as the page's address.
 */
#include "platform/webkit/page/PageCanvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/swift/String.h"
#include "platform/uikit/image/ImageDrawing.h"
#include "platform/uikit/text/TextEngine.h"

namespace platform {
namespace {

CGContext& contextOf(litehtml::uint_ptr hdc) { return *reinterpret_cast<CGContext*>(hdc); }
PageFont& fontOf(litehtml::uint_ptr handle) { return *reinterpret_cast<PageFont*>(handle); }

// litehtml channels run from 0 to 255, so 128 becomes about 0.502.
CGColor colorOf(const litehtml::web_color& color) {
  return CGColor(CGColorSpace::extendedSRGB,
                 {color.red / 255.0, color.green / 255.0, color.blue / 255.0, color.alpha / 255.0});
}

CGRect rectOf(const litehtml::position& box) {
  return {{static_cast<CGFloat>(box.x), static_cast<CGFloat>(box.y)},
          {static_cast<CGFloat>(box.width), static_cast<CGFloat>(box.height)}};
}

// A box with its corners rounded, each radius no larger than half a side.
void addRoundedBox(cairo_t* cairo, const CGRect& box, const litehtml::border_radiuses& radii) {
  // The max guards against a negative side. A 100 by 40 box with a radius of 30 gets 20, half its
  // shorter side. Only the x radius of each corner is used.
  const CGFloat limit = std::max(0.0, std::min(box.size.width, box.size.height) / 2);
  const auto radius = [limit](int value) { return std::clamp(static_cast<CGFloat>(value), 0.0, limit); };
  const CGFloat x = box.origin.x, y = box.origin.y, w = box.size.width, h = box.size.height;
  const CGFloat topLeft = radius(radii.top_left_x), topRight = radius(radii.top_right_x);
  const CGFloat bottomRight = radius(radii.bottom_right_x), bottomLeft = radius(radii.bottom_left_x);
  // A new sub-path keeps the box from joining any earlier path. The arcs run clockwise in cairo's
  // y-down space, starting at the top right corner.
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, x + w - topRight, y + topRight, topRight, -M_PI / 2, 0);
  cairo_arc(cairo, x + w - bottomRight, y + h - bottomRight, bottomRight, 0, M_PI / 2);
  cairo_arc(cairo, x + bottomLeft, y + h - bottomLeft, bottomLeft, M_PI / 2, M_PI);
  cairo_arc(cairo, x + topLeft, y + topLeft, topLeft, M_PI, 3 * M_PI / 2);
  cairo_close_path(cairo);
}

// The picture repeated over the clip from `origin`, each copy `tile` large.
void paintTiled(CGContext& context, const RenderedImage& picture, CGPoint origin, CGSize tile) {
  // The picture's premultiplied pixels are wrapped without copying, at 4 bytes a pixel. The
  // surface and the pattern live only for this one paint.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(picture.premultipliedARGB().data())),
      CAIRO_FORMAT_ARGB32, picture.width(), picture.height(), picture.width() * 4);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_matrix_t matrix;
  // The matrix maps user space to picture pixels: (x − origin.x) × picture width ÷ tile width. A
  // 32-pixel picture in a 16-point tile scales by 2, so origin.x + 16 lands on pixel 32, where the
  // next copy begins.
  cairo_matrix_init_scale(&matrix, picture.width() / tile.width, picture.height() / tile.height);
  cairo_matrix_translate(&matrix, -origin.x, -origin.y);
  cairo_pattern_set_matrix(pattern, &matrix);
  cairo_set_source(context.cairo(), pattern);
  cairo_paint(context.cairo());
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(surface);
}

bool drawsLine(const litehtml::border& side) {
  return side.width > 0 && side.color.alpha > 0 && side.style != litehtml::border_style_none &&
         side.style != litehtml::border_style_hidden;
}

// Sides match when their width, style and all four colour channels agree; draw_borders then draws
// them as one ring.
bool sameSide(const litehtml::border& first, const litehtml::border& second) {
  return first.width == second.width && first.style == second.style && first.color.red == second.color.red &&
         first.color.green == second.color.green && first.color.blue == second.color.blue &&
         first.color.alpha == second.color.alpha;
}

}  // namespace

PageCanvas::PageCanvas(URL pageURL, std::shared_ptr<PageResources> resources)
    : pageURL_(pageURL), baseURL_(std::move(pageURL)), resources_(std::move(resources)) {}

std::optional<URL> PageCanvas::resolve(const std::string& text, const std::string& base) const {
  // An empty base means the current base. A base that doesn't parse against the current base also
  // falls back to it.
  std::optional<URL> against = base.empty() ? std::optional<URL>(baseURL_) : URL::fromString(base, baseURL_);
  const std::optional<URL> resolved = URL::fromString(text, against ? against : std::optional<URL>(baseURL_));
  // The result is parsed again from its absolute string, so the URL returned stands alone, without
  // the base it was resolved against.
  return resolved ? URL::fromString(resolved->absoluteString()) : std::nullopt;
}

// Each clip, oldest first, narrows the current clip, so drawing shows only where all the boxes
// meet, with their corners rounded.
void PageCanvas::applyClips(CGContext& context) const {
  for (const Clip& clip : clips_) {
    addRoundedBox(context.cairo(), rectOf(clip.box), clip.radii);
    cairo_clip(context.cairo());
  }
}

litehtml::uint_ptr PageCanvas::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                           litehtml::font_style italic, unsigned int decoration,
                                           litehtml::font_metrics* fm) {
  // The returned handle is the address of this font inside fonts_; fontOf reads it back from
  // litehtml's integer handle.
  PageFont& font = fonts_.make(faceName ? faceName : "", size, weight, italic == litehtml::fontStyleItalic,
                               (decoration & litehtml::font_decoration_underline) != 0,
                               (decoration & litehtml::font_decoration_linethrough) != 0,
                               (decoration & litehtml::font_decoration_overline) != 0);
  if (fm) {
    fm->ascent = font.ascent;
    fm->descent = font.descent;
    fm->height = font.height;
    // The x-height is taken as half the size and at least 1: 15 gives 7, and 1 gives 1. Decorated
    // fonts ask litehtml to draw spaces, so the lines run across them.
    fm->x_height = std::max(1, size / 2);
    fm->draw_spaces = font.underline || font.lineThrough || font.overline;
  }
  return reinterpret_cast<litehtml::uint_ptr>(&font);
}

int PageCanvas::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
  return fonts_.width(fontOf(hFont), text ? text : "");
}

void PageCanvas::drawText(CGContext& context, const std::string& text, PageFont& font, const litehtml::web_color& color,
                          CGPoint baseline) {
  const CGColor shade = colorOf(color);
  // The text is placed by its top, which is the baseline less the ascender.
  const CGFloat top = baseline.y - font.font->ascender();
  TextEngine::current().draw(paragraphOf(text, *font.font), {baseline.x, top}, shade, context);
  if (!font.underline && !font.lineThrough && !font.overline) {
    return;
  }
  // Lines are one fourteenth of the point size thick and at least 1, so 28 points gives 2. The
  // underline sits one thickness below the baseline, the line-through 0.3 of the ascent above it,
  // and the overline at the top.
  const CGFloat thickness = std::max(1.0, font.font->pointSize() / 14);
  const CGFloat width = fonts_.width(font, text);
  const auto line = [&](CGFloat y) { context.fill({{baseline.x, y}, {width, thickness}}); };
  context.setFillColor(shade);
  if (font.underline) {
    line(baseline.y + thickness);
  }
  if (font.lineThrough) {
    line(baseline.y - font.ascent * 0.3);
  }
  if (font.overline) {
    line(top);
  }
}

void PageCanvas::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                           litehtml::web_color color, const litehtml::position& pos) {
  if (!text || color.alpha == 0) {
    return;
  }
  CGContext& context = contextOf(hdc);
  PageFont& font = fontOf(hFont);
  context.saveGState();
  applyClips(context);
  // The baseline is the box's bottom less the font's descent. A box at y 100 that is 20 high, with
  // a descent of 4, puts the baseline at 116.
  drawText(context, text, font, color,
           {static_cast<CGFloat>(pos.x), static_cast<CGFloat>(pos.y + pos.height - font.descent)});
  context.restoreGState();
}

// Converts points to pixels at 96 per inch in integer steps: 12 gives 16, and 10 gives 13.
int PageCanvas::pt_to_px(int pt) const { return pt * 4 / 3; }

int PageCanvas::get_default_font_size() const { return 16; }

const litehtml::tchar_t* PageCanvas::get_default_font_name() const { return "sans-serif"; }

void PageCanvas::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
  CGContext& context = contextOf(hdc);
  context.saveGState();
  applyClips(context);
  context.setFillColor(colorOf(marker.color));
  context.setStrokeColor(colorOf(marker.color));
  const CGRect box = rectOf(marker.pos);
  cairo_t* cairo = context.cairo();
  switch (marker.marker_type) {
    case litehtml::list_style_type_none:
      break;
    case litehtml::list_style_type_disc:
    case litehtml::list_style_type_circle:
      cairo_new_sub_path(cairo);
      cairo_arc(cairo, box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2,
                std::min(box.size.width, box.size.height) / 2, 0, 2 * M_PI);
      // A disc is filled and a circle is stroked 1 wide. Both are centred in the marker box, with
      // half its shorter side as the radius.
      if (marker.marker_type == litehtml::list_style_type_disc) {
        cairo_fill(cairo);
      } else {
        context.setLineWidth(1);
        cairo_stroke(cairo);
      }
      break;
    case litehtml::list_style_type_square:
      context.fill(box);
      break;
    default:
      // Every other type is drawn as its index and a dot, such as "3.", right-aligned in the
      // marker box with its baseline at the box's bottom. Without a font nothing shows.
      if (marker.font) {
        PageFont& font = fontOf(marker.font);
        const std::string number = std::to_string(marker.index) + ".";
        const CGFloat width = fonts_.width(font, number);
        drawText(context, number, font, marker.color,
                 {box.origin.x + box.size.width - width, box.origin.y + box.size.height});
      }
  }
  context.restoreGState();
}

void PageCanvas::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
  // Only the call on resources_ is made here; its result is not used.
  if (const auto url = resolve(src ? src : "", baseurl ? baseurl : "")) {
    resources_->picture(*url);
  }
}

void PageCanvas::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) {
  const auto url = resolve(src ? src : "", baseurl ? baseurl : "");
  const RenderedImage* picture = url ? resources_->picture(*url) : nullptr;
  sz.width = picture ? picture->width() : 0;
  sz.height = picture ? picture->height() : 0;
}

void PageCanvas::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
  CGContext& context = contextOf(hdc);
  context.saveGState();
  applyClips(context);
  // The fill and the picture both stay inside the rounded clip box.
  addRoundedBox(context.cairo(), rectOf(bg.clip_box), bg.border_radius);
  cairo_clip(context.cairo());
  if (bg.color.alpha > 0) {
    context.setFillColor(colorOf(bg.color));
    context.fill(rectOf(bg.clip_box));
  }
  const auto url = bg.image.empty() ? std::nullopt : resolve(bg.image, bg.baseurl);
  const RenderedImage* picture = url ? resources_->picture(*url) : nullptr;
  // A tile dimension of 0 or less in image_size falls back to the picture's own size for that
  // dimension.
  const CGSize tile =
      picture ? CGSize{static_cast<CGFloat>(bg.image_size.width > 0 ? bg.image_size.width : picture->width()),
                       static_cast<CGFloat>(bg.image_size.height > 0 ? bg.image_size.height : picture->height())}
              : CGSize{};
  // A picture drawn at no size would leave the context in an error state, which draws nothing more.
  if (picture && picture->width() > 0 && picture->height() > 0 && tile.width > 0 && tile.height > 0) {
    const CGPoint origin{static_cast<CGFloat>(bg.position_x), static_cast<CGFloat>(bg.position_y)};
    const CGRect clip = rectOf(bg.clip_box);
    switch (bg.repeat) {
      case litehtml::background_repeat_no_repeat:
        drawBitmap(*picture, {origin, tile}, context, nullptr);
        break;
      case litehtml::background_repeat_repeat_x:
        // For repeat-x, a band one tile high at the picture's top and across the clip box keeps
        // the tiling to one row. Repeat-y does the same for one column.
        context.addRect({{clip.origin.x, origin.y}, {clip.size.width, tile.height}});
        context.clip();
        paintTiled(context, *picture, origin, tile);
        break;
      case litehtml::background_repeat_repeat_y:
        context.addRect({{origin.x, clip.origin.y}, {tile.width, clip.size.height}});
        context.clip();
        paintTiled(context, *picture, origin, tile);
        break;
      default:
        paintTiled(context, *picture, origin, tile);
    }
  }
  context.restoreGState();
}

void PageCanvas::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                              const litehtml::position& draw_pos, bool) {
  CGContext& context = contextOf(hdc);
  context.saveGState();
  applyClips(context);
  const CGRect box = rectOf(draw_pos);
  const litehtml::border& top = borders.top;
  // The sides are drawn as one ring only when the top side shows and every other side matches it.
  // Otherwise each side is filled as a plain rectangle without rounded corners, and the rectangles
  // overlap at the corners, where left and right are filled last.
  if (drawsLine(top) && sameSide(top, borders.right) && sameSide(top, borders.bottom) && sameSide(top, borders.left)) {
    // One line all round, along the rounded corners: the outer outline less the inner one.
    cairo_t* cairo = context.cairo();
    addRoundedBox(cairo, box, borders.radius);
    const CGFloat inset = top.width;
    litehtml::border_radiuses inner = borders.radius;
    // Inner radii shrink by the border width but never below 0, so a radius of 10 with a width of
    // 4 leaves 6. The inset uses the top width on every side.
    for (int* radius : {&inner.top_left_x, &inner.top_right_x, &inner.bottom_right_x, &inner.bottom_left_x}) {
      *radius = std::max(0, *radius - top.width);
    }
    addRoundedBox(cairo, box.insetBy(inset, inset), inner);
    cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
    context.setFillColor(colorOf(top.color));
    cairo_fill(cairo);
  } else {
    const CGFloat x = box.origin.x, y = box.origin.y, w = box.size.width, h = box.size.height;
    const auto side = [&](const litehtml::border& border, const CGRect& rect) {
      if (drawsLine(border)) {
        context.setFillColor(colorOf(border.color));
        context.fill(rect);
      }
    };
    side(borders.top, {{x, y}, {w, static_cast<CGFloat>(borders.top.width)}});
    side(borders.bottom, {{x, y + h - borders.bottom.width}, {w, static_cast<CGFloat>(borders.bottom.width)}});
    side(borders.left, {{x, y}, {static_cast<CGFloat>(borders.left.width), h}});
    side(borders.right, {{x + w - borders.right.width, y}, {static_cast<CGFloat>(borders.right.width), h}});
  }
  context.restoreGState();
}

void PageCanvas::set_base_url(const litehtml::tchar_t* base_url) {
  // A relative base resolves against the page's address, not against an earlier base. A null base,
  // or one that fails to parse, keeps the current base.
  if (const auto base = base_url ? URL::fromString(base_url, pageURL_) : std::nullopt) {
    baseURL_ = *base;
  }
}

void PageCanvas::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  switch (tt) {
    case litehtml::text_transform_uppercase:
      text = uppercased(text);
      break;
    case litehtml::text_transform_lowercase:
      text = lowercased(text);
      break;
    case litehtml::text_transform_capitalize:
      if (!text.empty()) {
        std::size_t first = 1;
        // Only the first character of the whole string is capitalized. The loop walks past that
        // character's UTF-8 continuation bytes, so for "élan" the first 2 bytes go to uppercased.
        while (first < text.size() && (static_cast<unsigned char>(text[first]) & 0xC0) == 0x80) {
          ++first;
        }
        text = uppercased(text.substr(0, first)) + text.substr(first);
      }
      break;
    default:
      break;
  }
}

void PageCanvas::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) {
  const auto sheetURL = resolve(url, baseurl);
  const std::string* sheet = sheetURL ? resources_->styleSheet(*sheetURL) : nullptr;
  // On success the sheet replaces text, and baseurl becomes the sheet's address, so addresses
  // inside the sheet resolve against the sheet. Otherwise both are left as they were.
  if (sheet) {
    text = *sheet;
    baseurl = sheetURL->absoluteString();
  }
}

void PageCanvas::set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool, bool) {
  // Clips stack up; del_clip pops the latest and ignores an empty stack.
  clips_.push_back({pos, bdr_radius});
}

void PageCanvas::del_clip() {
  if (!clips_.empty()) {
    clips_.pop_back();
  }
}

void PageCanvas::get_client_rect(litehtml::position& client) const {
  // The client area and the media features both report viewport_, truncated to whole pixels.
  client = litehtml::position(0, 0, static_cast<int>(viewport_.width), static_cast<int>(viewport_.height));
}

void PageCanvas::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  media.width = static_cast<int>(viewport_.width);
  media.height = static_cast<int>(viewport_.height);
  media.device_width = media.width;
  media.device_height = media.height;
  // Reported as an 8-bit colour screen at 96 dots per inch, with the device size equal to the
  // viewport.
  media.color = 8;
  media.color_index = 0;
  media.monochrome = 0;
  media.resolution = 96;
}

void PageCanvas::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  language = "en";
  culture.clear();
}

}  // namespace platform
