#pragma once

#include <memory>

#include "core/appearance/FontConvertible.h"
#include "platform/uikit/UIFont.h"

namespace morvik {

// The corporate typeface "QV Sans Text": three fixed entries, made once on
// first use (thread-safe) and never replaced, and two theme entries that
// start as the medium and semibold ones and carry the partner's fonts once
// preferences give them. Screens that follow the partner's look draw with
// the theme entries. The theme entries are read and replaced on the main
// thread.
class QVSansText {
public:
  static const FontConvertible& bold();
  static const FontConvertible& medium();
  static const FontConvertible& semibold();

  static FontConvertible themeMedium();
  static FontConvertible themeSemibold();
  // The theme entry becomes its fixed entry carrying `font` as its ready
  // font, for the rest of the process (until the next replacement).
  static void setThemeMediumFont(std::shared_ptr<platform::UIFont> font);
  static void setThemeSemiboldFont(std::shared_ptr<platform::UIFont> font);
};

}  // namespace morvik
