#pragma once

#include <litehtml/litehtml.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/coregraphics/CGContext.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/foundation/url/URL.h"
#include "platform/webkit/page/PageFonts.h"
#include "platform/webkit/page/PageResources.h"

namespace platform {

// What the layout library asks of the web view for one page: fonts and text
// widths (PageFonts), pictures and style sheets (PageResources), the
// viewport, and drawing with cairo into the context of the draw under way
// (the `hdc` of the library's calls is that CGContext). CSS pixels are
// points. Main thread only.
class PageCanvas final : public litehtml::document_container {
public:
  PageCanvas(URL pageURL, std::shared_ptr<PageResources> resources);

  // The width and height the page is laid out in.
  void setViewport(CGSize size) { viewport_ = size; }
  // `text` resolved against `base`, or when that is empty against the page's
  // base URL (its <base>, else its own), standing alone.
  std::optional<URL> resolve(const std::string& text, const std::string& base = {}) const;

  PageFonts& fonts() { return fonts_; }
  // Draws one run of text in `font`, its baseline at `baseline`, with the font's lines.
  void drawText(CGContext& context, const std::string& text, PageFont& font, const litehtml::web_color& color,
                CGPoint baseline);

  // --- The layout library's side.
  litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                 unsigned int decoration, litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr) override {}
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                 litehtml::web_color color, const litehtml::position& pos) override;
  int pt_to_px(int pt) const override;
  int get_default_font_size() const override;
  const litehtml::tchar_t* get_default_font_name() const override;
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                    bool root) override;
  void set_caption(const litehtml::tchar_t*) override {}
  void set_base_url(const litehtml::tchar_t* base_url) override;
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                bool valid_y) override;
  void del_clip() override;
  void get_client_rect(litehtml::position& client) const override;
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                    const std::shared_ptr<litehtml::document>&) override {
    return nullptr;
  }
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

private:
  struct Clip {
    litehtml::position box;
    litehtml::border_radiuses radii;
  };

  // Sets the clips in force on the context; undone by the caller's restore.
  void applyClips(CGContext& context) const;

  URL pageURL_;
  URL baseURL_;
  std::shared_ptr<PageResources> resources_;
  PageFonts fonts_;
  CGSize viewport_;
  std::vector<Clip> clips_;
};

}  // namespace platform
