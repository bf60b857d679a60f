/*
 * Clamps an avatar side to its bounds and cuts a text to at most 1000 scalars. Scalars are counted
 * by UTF-8 lead bytes, so a cut never splits a multi-byte scalar.
 */
#include "cabinet/bounds/ShownBounds.h"

#include <algorithm>
#include <cmath>

#include "cabinet/model/PCWidgetPayloads.h"

namespace morvik {

platform::CGFloat ShownBounds::iconSize(double side) {
  if (std::isnan(side)) {
    return PCUserInfoModel::kDefaultIconSize;
  }
  return std::clamp(side, minimumIconSize, maximumIconSize);
}

std::optional<std::string> ShownBounds::text(const std::optional<std::string>& text) {
  if (!text || text->size() <= maximumTextCharacters) {
    return text;
  }
  // A scalar starts at every byte that is not a continuation byte.
  std::size_t scalars = 0;
  for (std::size_t index = 0; index < text->size(); ++index) {
    if ((static_cast<unsigned char>((*text)[index]) & 0xC0) == 0x80) {
      continue;
    }
    // At the 1001st lead byte, the bytes before it, which are exactly 1000 scalars, are kept and
    // "…" is appended. A text of 1000 scalars spread over more bytes comes back whole.
    if (scalars == maximumTextCharacters) {
      return text->substr(0, index) + "…";
    }
    ++scalars;
  }
  return text;
}

}  // namespace morvik
