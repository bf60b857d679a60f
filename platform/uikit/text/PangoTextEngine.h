#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uikit/text/PangoLineBreaker.h"
#include "platform/uikit/text/TextEngine.h"

typedef struct _PangoFontMap PangoFontMap;
typedef struct _FcConfig FcConfig;

namespace platform {

// The real text engine: Pango shapes with HarfBuzz and reads faces with
// FreeType through the process's private fontconfig configuration
// (FontRegistry), so only the system stand-in and registered fonts exist.
// Sizes are absolute, the resolution 72 dpi, hinting and hinted metrics off
// and glyph positions unrounded, so widths are fractional and the same on
// every run. Metrics come from the face's own tables. Main thread only.
//
// Pango breaks text of up to `windowBytes` whole, and longer text a window
// of that many bytes at a time (PangoLineBreaker), where lines break just
// as they would whole; the default holds a good many lines of ordinary text.
class PangoTextEngine final : public TextEngine {
public:
  static constexpr std::size_t defaultWindowBytes = 2048;

  explicit PangoTextEngine(std::size_t windowBytes = defaultWindowBytes);
  ~PangoTextEngine() override;
  PangoTextEngine(const PangoTextEngine&) = delete;
  PangoTextEngine& operator=(const PangoTextEngine&) = delete;

  FontMetrics metrics(const UIFont& font) override;
  // The bytes of text handed to Pango since the engine was made: what it laid out.
  std::size_t bytesLaidOut() const { return bytesLaidOut_; }

protected:
  TextLayout layoutText(const TextParagraph& paragraph) override;
  void drawText(const TextParagraph& paragraph, CGPoint origin, const CGColor& color, CGContext& context) override;

private:
  // Takes the registry's configuration anew and drops what Pango cached of
  // fonts once files were registered or forgotten; under the registry's lock.
  void refreshFonts(FcConfig* config, std::uint64_t generation);

  PangoFontMap* fontMap_;
  PangoContexts contexts_{};
  std::size_t windowBytes_;
  std::uint64_t fontGeneration_ = 0;
  std::size_t bytesLaidOut_ = 0;
};

}  // namespace platform
