#pragma once

#include <memory>
#include <string>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/UIFont.h"

namespace morvik {

// One entry of the SDK's font table: a face of the resource bundle, named by
// its PostScript name and family, with the file it comes from, and
// optionally a ready font that replaces it (a partner's font). A value type.
struct FontConvertible {
  std::string name;
  std::string family;
  // The font file's name in the resource bundle, extension included.
  std::string path;
  std::shared_ptr<platform::UIFont> customFont;

  // The ready font at the size when there is one; otherwise the named face,
  // registered from the resource bundle first when its family does not list
  // it yet. A face that cannot be made stops the process: the bundle must
  // ship every face of the table. Thread-safe.
  std::shared_ptr<platform::UIFont> font(platform::CGFloat size) const;
};

}  // namespace morvik
