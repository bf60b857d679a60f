/*
 * Supplies the corner curve: the stored name, or circular when none has been set.
 */
#include "panel/views/SurfaceAppearance.h"

#include "platform/quartzcore/CALayer.h"

namespace morvik {

std::string SurfaceAppearance::cornerCurve() const {
  return cornerCurve_.value_or(platform::CALayerCornerCurve::circular);
}

}  // namespace morvik
