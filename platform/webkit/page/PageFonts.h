#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/uikit/UIFont.h"
#include "platform/uikit/text/TextEngine.h"

namespace platform {

// A font a page asked for, as the page's layout uses it: the face chosen,
// whole-pixel metrics, the lines it draws through its text, and the widths
// of the words measured with it (the same words recur on a page).
struct PageFont {
  std::shared_ptr<UIFont> font;
  int ascent = 0;
  int descent = 0;
  int height = 0;
  bool underline = false;
  bool lineThrough = false;
  bool overline = false;
  std::unordered_map<std::string, int> widths;
};

// One run of a page's text on one line, as the text engine measures and draws it.
inline TextParagraph paragraphOf(std::string_view text, const UIFont& font) {
  TextParagraph paragraph;
  paragraph.text = text;
  paragraph.font = &font;
  return paragraph;
}

// The fonts of one page. A CSS family list is read in order: a family of a
// registered font gives its face nearest the weight and slant, a generic or
// unknown family the system font (regular, or bold from weight 600). Sizes
// are CSS pixels, which are points here. Text is measured by the process's
// text engine, so it draws as it measured. Main thread only.
class PageFonts {
public:
  // The font for a family list, size, weight (100…900), slant and lines;
  // a handle that stays valid as long as these fonts do.
  PageFont& make(std::string_view families, int size, int weight, bool italic, bool underline, bool lineThrough,
                 bool overline);
  // The width of `text` in whole pixels.
  int width(PageFont& font, std::string_view text);

private:
  std::vector<std::unique_ptr<PageFont>> fonts_;
};

}  // namespace platform
