#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/objc/NSObject.h"

namespace platform {

// A font at a size: a face registered with CoreText
// (`CTFontManagerRegisterFontsForURL`), named by its PostScript name. There
// are no system fonts: a family is known once a file of it is registered.
// Immutable; equal when name and size are. Safe to share between threads.
class UIFont : public NSObject {
public:
  // UIFont(name:size:): nil unless a face of that PostScript name (exact,
  // case included) is registered.
  static std::shared_ptr<UIFont> withName(std::string_view fontName, CGFloat fontSize);
  // The PostScript names of the registered faces of the family, in the order
  // they were registered; empty for a family with none.
  static std::vector<std::string> fontNamesForFamilyName(std::string_view familyName);

  const std::string& fontName() const { return fontName_; }
  const std::string& familyName() const { return familyName_; }
  CGFloat pointSize() const { return pointSize_; }
  // The same face at another size.
  std::shared_ptr<UIFont> withSize(CGFloat fontSize) const;

  bool isEqual(const NSObject& other) const override;

  // Made only by the factories above.
  struct Token {
    explicit Token() = default;
  };
  UIFont(Token, std::string fontName, std::string familyName, CGFloat pointSize)
      : fontName_(std::move(fontName)), familyName_(std::move(familyName)), pointSize_(pointSize) {}

private:
  std::string fontName_;
  std::string familyName_;
  CGFloat pointSize_;
};

}  // namespace platform
