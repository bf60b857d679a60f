/*
 * Chooses and measures the fonts a page's layout asks for. make clamps the size, picks a face
 * through chooseFont, which tries each family of a comma-separated list in order before falling
 * back to the system font, and derives whole-pixel metrics. Each PageFont is owned through a
 * unique_ptr in fonts_, so references handed out survive later growth. width looks text up in the
 * font's own cache and measures misses with the process's text engine, rounding to whole pixels.
 */
#include "platform/webkit/page/PageFonts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/coretext/FontRegistry.h"
#include "platform/uikit/text/TextEngine.h"

namespace platform {
namespace {

// Words measured per font before the widths are forgotten, to bound memory.
constexpr std::size_t maximumCachedWidths = 20000;
// The largest font a page gets: the text engine's fonts are shared by the
// process, and one too large for cairo would fail every drawing with it.
constexpr int maximumSize = 1000;

// Strips blanks and quotes at both ends, so "'Helvetica Neue'" becomes Helvetica Neue.
std::string_view trimmed(std::string_view text) {
  const auto isBlank = [](char character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\r' || character == '"' ||
           character == '\'';
  };
  while (!text.empty() && isBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// The registered face of `family` nearest the weight, the slant asked for first.
std::shared_ptr<UIFont> registeredFont(std::string_view family, CGFloat size, int weight, bool italic) {
  std::optional<CTFontDescriptor> best;
  for (const std::string& name : UIFont::fontNamesForFamilyName(family)) {
    const std::optional<CTFontDescriptor> face = FontRegistry::shared().face(name);
    if (!face) {
      continue;
    }
    const auto distance = [&](const CTFontDescriptor& candidate) {
      // A slant mismatch costs 1000, more than any gap between weights 100 and 900, so the slant
      // decides first: asking 700 italic, an italic 400 (300) beats an upright 700 (1000). Ties
      // keep the earlier face.
      return (candidate.italic == italic ? 0 : 1000) + std::abs(candidate.weight - weight);
    };
    if (!best || distance(*face) < distance(*best)) {
      best = face;
    }
  }
  // Null when no face of the family is registered, so chooseFont moves on to the next family.
  return best ? UIFont::withName(best->postScriptName, size) : nullptr;
}

std::shared_ptr<UIFont> chooseFont(std::string_view families, CGFloat size, int weight, bool italic) {
  while (!families.empty()) {
    const std::size_t comma = families.find(',');
    const std::string_view family = trimmed(families.substr(0, comma));
    // After the last family the remainder becomes empty, which ends the loop.
    families = comma == std::string_view::npos ? std::string_view() : families.substr(comma + 1);
    if (family.empty()) {
      continue;
    }
    if (auto font = registeredFont(family, size, weight, italic)) {
      return font;
    }
  }
  // The system font is bold from weight 600 up, regular below.
  return UIFont::systemFont(size, weight >= 600 ? UIFont::Weight::bold : UIFont::Weight::regular);
}

}  // namespace

PageFont& PageFonts::make(std::string_view families, int size, int weight, bool italic, bool underline,
                          bool lineThrough, bool overline) {
  auto font = std::make_unique<PageFont>();
  // Sizes outside 1…1000 are clamped; the weight is passed on unchanged.
  font->font = chooseFont(families, std::clamp(size, 1, maximumSize), weight, italic);
  font->ascent = static_cast<int>(std::ceil(font->font->ascender()));
  font->descent = static_cast<int>(std::ceil(-font->font->descender()));
  // Ascent and descent round up, the descender negated; the height is at least their sum: ascent
  // 12, descent 4 and a 18.4 line height give 18.
  font->height = std::max(font->ascent + font->descent, static_cast<int>(std::lround(font->font->lineHeight())));
  font->underline = underline;
  font->lineThrough = lineThrough;
  font->overline = overline;
  fonts_.push_back(std::move(font));
  return *fonts_.back();
}

int PageFonts::width(PageFont& font, std::string_view text) {
  const std::string key(text);
  if (const auto known = font.widths.find(key); known != font.widths.end()) {
    return known->second;
  }
  // At the cap the whole cache of this font is dropped, not a single entry.
  if (font.widths.size() >= maximumCachedWidths) {
    font.widths.clear();
  }
  const TextLayout layout = TextEngine::current().layout(paragraphOf(text, *font.font));
  const int width = static_cast<int>(std::lround(layout.size.width));
  font.widths.emplace(key, width);
  return width;
}

}  // namespace platform
