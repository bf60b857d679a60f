/*
 * Measures one text through the current text engine.
 */
#include "platform/uikit/text/NSStringDrawing.h"

#include "platform/uikit/text/TextEngine.h"

namespace platform {

CGSize NSStringSizeWithAttributes(std::string_view string, const NSAttributedStringAttributes& attributes) {
  // Empty text measures zero without reaching the engine or a font.
  if (string.empty()) {
    return {0, 0};
  }
  const auto font = attributes.font ? attributes.font : UIFont::systemFont(12);
  return TextEngine::current().layout({.text = string, .font = font.get()}).size;
}

}  // namespace platform
