#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/coretext/CTFontManager.h"
#include "platform/objc/NSObject.h"

namespace platform {

// A font weight on the platform's scale, −1 (thinnest) to 1 (heaviest).
struct MORVIK_PLATFORM_EXPORT UIFontWeight {
  CGFloat rawValue = 0;

  static const UIFontWeight ultraLight, thin, light, regular, medium, semibold, bold, heavy, black;
  friend bool operator==(const UIFontWeight&, const UIFontWeight&) = default;
};
inline constexpr UIFontWeight UIFontWeight::ultraLight{-0.8};
inline constexpr UIFontWeight UIFontWeight::thin{-0.6};
inline constexpr UIFontWeight UIFontWeight::light{-0.4};
inline constexpr UIFontWeight UIFontWeight::regular{0};
inline constexpr UIFontWeight UIFontWeight::medium{0.23};
inline constexpr UIFontWeight UIFontWeight::semibold{0.3};
inline constexpr UIFontWeight UIFontWeight::bold{0.4};
inline constexpr UIFontWeight UIFontWeight::heavy{0.56};
inline constexpr UIFontWeight UIFontWeight::black{0.62};

// A font at a size: a face known to CoreText, named by its PostScript name:
// the system font's stand-in (DejaVu Sans, regular and bold) or a face of a
// file registered with `CTFontManagerRegisterFontsForURL`. Metrics come from
// the process's text engine (platform/uikit/text/TextEngine.h), so that a
// test engine's exact numbers hold for fonts too. Immutable; equal when name
// and size are. Safe to share between threads; the metrics are read on the
// main thread.
class MORVIK_PLATFORM_EXPORT UIFont : public NSObject {
public:
  using Weight = UIFontWeight;

  // UIFont(name:size:): nil unless a face of that PostScript name (exact,
  // case included) is known.
  static std::shared_ptr<UIFont> withName(std::string_view fontName, CGFloat fontSize);
  // The PostScript names of the family's faces (system faces first, then
  // registered ones in the order of registration); empty for an unknown family.
  static std::vector<std::string> fontNamesForFamilyName(std::string_view familyName);
  static std::shared_ptr<UIFont> systemFont(CGFloat fontSize);
  // Semibold and heavier give the bold face, anything lighter the regular one.
  static std::shared_ptr<UIFont> systemFont(CGFloat fontSize, Weight weight);
  static std::shared_ptr<UIFont> boldSystemFont(CGFloat fontSize);

  const std::string& fontName() const { return face_.postScriptName; }
  const std::string& familyName() const { return face_.familyName; }
  CGFloat pointSize() const { return pointSize_; }
  // The same face at another size.
  std::shared_ptr<UIFont> withSize(CGFloat fontSize) const;

  // Above the baseline (positive), below it (negative), and the distance
  // from one line's baseline to the next: ascender − descender + line gap.
  CGFloat ascender() const;
  CGFloat descender() const;
  CGFloat lineHeight() const;

  // The face this font draws with.
  const CTFontDescriptor& face() const { return face_; }

  bool isEqual(const NSObject& other) const override;

  // Made only by the factories above.
  struct Token {
    explicit Token() = default;
  };
  UIFont(Token, CTFontDescriptor face, CGFloat pointSize) : face_(std::move(face)), pointSize_(pointSize) {}

private:
  CTFontDescriptor face_;
  CGFloat pointSize_;
};

}  // namespace platform
