#pragma once

#include <vector>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGAffineTransform.h"
#include "platform/coregraphics/CGColor.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/coregraphics/CGPath.h"

typedef struct _cairo cairo_t;

namespace platform {

// A drawing destination, the platform's graphics context, drawn through
// cairo. It borrows the cairo context it is made with. Drawing code that
// needs more than these calls (text, images) uses `cairo()` directly.
// Not thread-safe: one drawing at a time.
class MORVIK_PLATFORM_EXPORT CGContext {
public:
  explicit CGContext(cairo_t* cairo) : cairo_(cairo) {}
  CGContext(const CGContext&) = delete;
  CGContext& operator=(const CGContext&) = delete;

  cairo_t* cairo() const { return cairo_; }

  void saveGState();
  void restoreGState();
  void translateBy(CGFloat x, CGFloat y);
  void scaleBy(CGFloat x, CGFloat y);
  void concatenate(const CGAffineTransform& transform);

  void addPath(const CGPath& path);
  void addRect(const CGRect& rect);
  void setFillColor(const CGColor& color);
  void setStrokeColor(const CGColor& color);
  void setLineWidth(CGFloat width);
  // Fills or strokes the current path and starts a new one.
  void fillPath(CGPathFillRule rule = CGPathFillRule::winding);
  void strokePath();
  // Intersects the clip with the current path and starts a new one.
  void clip(CGPathFillRule rule = CGPathFillRule::winding);
  void fill(const CGRect& rect);
  // An axial gradient over the whole clip, padded with its end colours.
  // Without locations the colours are spread evenly.
  void drawLinearGradient(const std::vector<CGColorRef>& colors, const std::vector<CGFloat>& locations, CGPoint start,
                          CGPoint end);

  // Everything drawn between the two calls is composited as one group at `alpha`.
  void beginTransparencyLayer();
  void endTransparencyLayer(CGFloat alpha);

private:
  cairo_t* cairo_;
};

}  // namespace platform
