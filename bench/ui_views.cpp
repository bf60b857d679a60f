// The UI layer's per-frame costs: the end-of-turn commit of a window with a
// few hundred views after one view changes size, and drawing a phone-sized
// window at 3x, against painting the same rectangles, corners, borders and
// colours with cairo directly into a reused buffer, the fastest honest way
// (a border is one even-odd fill of its ring). Prints
// "render/raw-cairo ratio X" last, X the ratio of the medians of
// interleaved repetitions.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "bench/InterleavedComparison.h"
#include "platform/uikit/UIUpdateCycle.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/render/ViewRenderer.h"

namespace {

using platform::CGFloat;
using platform::CGRect;
using platform::make;
using platform::UIColor;
using platform::UIView;

constexpr CGFloat kScale = 3;

// 20 rows of 15 bordered, rounded cells under one content view, in a 390×844 window.
std::shared_ptr<platform::UIWindow> gridWindow() {
  auto window = make<platform::UIWindow>(CGRect{0, 0, 390, 844});
  window->setHidden(false);
  window->setBackgroundColor(UIColor::systemBackground());
  auto content = make<UIView>(CGRect{0, 0, 390, 844});
  window->addSubview(content);
  for (int row = 0; row < 20; ++row) {
    auto line = make<UIView>(CGRect{0, row * 42.0, 390, 40});
    for (int column = 0; column < 15; ++column) {
      auto cell = make<UIView>(CGRect{column * 26.0, 0, 24, 40});
      cell->setBackgroundColor(UIColor::systemBlue());
      cell->layer()->setCornerRadius(4);
      cell->layer()->setBorderWidth(1);
      cell->layer()->setBorderColor(UIColor::systemGray()->cgColor());
      line->addSubview(cell);
    }
    content->addSubview(line);
  }
  platform::UIUpdateCycle::commit();
  return window;
}

void BM_CommitAfterOneSizeChange(benchmark::State& state) {
  const auto window = gridWindow();
  const auto& cell = window->subviews()[0]->subviews()[5]->subviews()[7];
  double width = 24;
  for (auto _ : state) {
    width = width == 24 ? 23 : 24;
    cell->setFrame({cell->frame().origin, {width, 40}});
    platform::UIUpdateCycle::commit();
  }
}
BENCHMARK(BM_CommitAfterOneSizeChange)->Unit(benchmark::kMicrosecond);

void BM_RenderWindowAt3x(benchmark::State& state) {
  const auto window = gridWindow();
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::ViewRenderer::render(*window, kScale));
  }
}
BENCHMARK(BM_RenderWindowAt3x)->Unit(benchmark::kMillisecond);

// What a view of the grid paints, in window points.
struct Box {
  CGRect rect;
  CGFloat cornerRadius = 0;
  std::array<CGFloat, 4> fill{};
  CGFloat borderWidth = 0;
  std::array<CGFloat, 4> border{};
};

void collectBoxes(const UIView& view, CGFloat x, CGFloat y, std::vector<Box>& boxes) {
  const platform::CALayer& layer = *view.layer();
  const CGRect frame{x + view.frame().minX(), y + view.frame().minY(), view.frame().width(), view.frame().height()};
  if (layer.backgroundColor()) {
    boxes.push_back({frame, layer.cornerRadius(), layer.backgroundColor()->sRGBComponents(), layer.borderWidth(),
                     layer.borderColor() ? layer.borderColor()->sRGBComponents() : std::array<CGFloat, 4>{}});
  }
  for (const auto& subview : view.subviews()) {
    collectBoxes(*subview, frame.minX(), frame.minY(), boxes);
  }
}

void roundedRect(cairo_t* cairo, const CGRect& rect, CGFloat radius) {
  const CGFloat r = std::min(radius, std::min(rect.width(), rect.height()) / 2);
  const CGFloat left = rect.minX();
  const CGFloat top = rect.minY();
  const CGFloat right = rect.maxX();
  const CGFloat bottom = rect.maxY();
  constexpr CGFloat pi = std::numbers::pi;
  cairo_move_to(cairo, left + r, top);
  cairo_line_to(cairo, right - r, top);
  if (r > 0) cairo_arc(cairo, right - r, top + r, r, -pi / 2, 0);
  cairo_line_to(cairo, right, bottom - r);
  if (r > 0) cairo_arc(cairo, right - r, bottom - r, r, 0, pi / 2);
  cairo_line_to(cairo, left + r, bottom);
  if (r > 0) cairo_arc(cairo, left + r, bottom - r, r, pi / 2, pi);
  cairo_line_to(cairo, left, top + r);
  if (r > 0) cairo_arc(cairo, left + r, top + r, r, pi, 3 * pi / 2);
  cairo_close_path(cairo);
}

// The boxes painted into a cleared buffer the fastest way cairo paints the
// same picture: a fill, then the border as one even-odd fill of the ring
// between the outline and the outline inset by the border's width (the
// layers stroke twice the width inside a clip to the outline, which differs
// only in the shading of edge pixels).
void paint(const std::vector<Box>& boxes, std::vector<std::uint32_t>& pixels, cairo_surface_t* surface) {
  std::fill(pixels.begin(), pixels.end(), 0U);
  cairo_t* cairo = cairo_create(surface);
  cairo_scale(cairo, kScale, kScale);
  cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
  for (const Box& box : boxes) {
    cairo_set_source_rgba(cairo, box.fill[0], box.fill[1], box.fill[2], box.fill[3]);
    cairo_new_path(cairo);
    roundedRect(cairo, box.rect, box.cornerRadius);
    cairo_fill(cairo);
    if (box.borderWidth > 0) {
      const CGFloat width = box.borderWidth;
      const CGRect inner{box.rect.minX() + width, box.rect.minY() + width, std::max(box.rect.width() - 2 * width, 0.0),
                         std::max(box.rect.height() - 2 * width, 0.0)};
      cairo_set_source_rgba(cairo, box.border[0], box.border[1], box.border[2], box.border[3]);
      cairo_new_path(cairo);
      roundedRect(cairo, box.rect, box.cornerRadius);
      roundedRect(cairo, inner, std::max(box.cornerRadius - width, 0.0));
      cairo_fill(cairo);
    }
  }
  cairo_destroy(cairo);
  cairo_surface_flush(surface);
}

// The yardstick: the window's boxes painted straight into one reused buffer.
// Its counter says in how many pixels its picture and the renderer's differ.
void BM_RawCairoWindowAt3x(benchmark::State& state) {
  const auto window = gridWindow();
  std::vector<Box> boxes;
  collectBoxes(*window, -window->frame().minX(), -window->frame().minY(), boxes);
  const int width = static_cast<int>(std::ceil(window->bounds().width() * kScale));
  const int height = static_cast<int>(std::ceil(window->bounds().height() * kScale));
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                 CAIRO_FORMAT_ARGB32, width, height, width * 4);
  paint(boxes, pixels, surface);
  const platform::RenderedImage painted(width, height, kScale, pixels);
  const platform::RenderedImage rendered = platform::ViewRenderer::render(*window, kScale);
  int differing = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      differing += painted.pixel(x, y) == rendered.pixel(x, y) ? 0 : 1;
    }
  }
  state.counters["differingPixels"] = differing;
  for (auto _ : state) {
    paint(boxes, pixels, surface);
    benchmark::DoNotOptimize(pixels.data());
  }
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_RawCairoWindowAt3x)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return runInterleavedComparison(argc, argv, "BM_RenderWindowAt3x", "BM_RawCairoWindowAt3x", "render/raw-cairo",
                                  {.repetitions = 11, .others = "^BM_CommitAfterOneSizeChange$", .cpuTime = true});
}
