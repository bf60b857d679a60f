// Long text reaches Pango a window at a time; its lines must be exactly
// those of the whole text laid out at once, and what is not shown must not
// be laid out.
#include "platform/uikit/text/PangoLineBreaker.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/coretext/FontRegistry.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIGraphics.h"
#include "platform/uikit/image/UIGraphicsImageContext.h"
#include "platform/uikit/text/PangoParagraphLayout.h"
#include "platform/uikit/text/PangoTextEngine.h"

namespace platform {
namespace {

// Ordinary text in a few scripts with numbers and punctuation, in
// paragraphs of both directions (unless `leftToRight`) and without a strong
// character, some long enough for many windows.
std::string ordinaryText(std::uint32_t seed, std::size_t words, bool leftToRight = false) {
  static const char* const vocabulary[] = {"Morvik",
                                           "ID",
                                           "вход",
                                           "в",
                                           "личный",
                                           "кабинет",
                                           "partner",
                                           "(beta)",
                                           "1 234,56",
                                           "₽",
                                           "—",
                                           "и",
                                           "e-mail:",
                                           "был",
                                           "сегодня,",
                                           "«да»",
                                           "user@example.com",
                                           "don't",
                                           "co-operate",
                                           "a",
                                           "שלום",
                                           "עולם",
                                           "مرحبا",
                                           "123",
                                           "45.6%",
                                           "x",
                                           "Ёжик",
                                           "Zürich",
                                           "naïve",
                                           "OK."};
  static const char* const separators[] = {" ", " ", " ", " ", " ", " ", " ", " ", "  ", "\n", "\r\n", "\u2029"};
  std::string text;
  std::uint32_t state = seed;
  const auto next = [&state](std::uint32_t range) {
    state = state * 1664525U + 1013904223U;
    return (state >> 8) % range;
  };
  for (std::size_t word = 0; word < words; ++word) {
    const char* chosen = vocabulary[next(std::size(vocabulary))];
    const bool rightToLeft =
        static_cast<unsigned char>(chosen[0]) == 0xD7 || static_cast<unsigned char>(chosen[0]) == 0xD9;
    text += leftToRight && rightToLeft ? "Zürich" : chosen;
    text += separators[next(word % 97 < 60 ? 9 : std::size(separators))];
  }
  return text;
}

struct Style {
  const char* name;
  int lines;
  NSLineBreakMode mode;
  NSTextAlignment alignment;
};

const Style kStyles[] = {
    {"wrapped at words", 0, NSLineBreakMode::byWordWrapping, NSTextAlignment::left},
    {"wrapped at characters", 0, NSLineBreakMode::byCharWrapping, NSTextAlignment::left},
    {"unlimited truncating tail", 0, NSLineBreakMode::byTruncatingTail, NSTextAlignment::right},
    {"three lines cut at the tail", 3, NSLineBreakMode::byTruncatingTail, NSTextAlignment::left},
    {"twenty lines cut at the tail", 20, NSLineBreakMode::byTruncatingTail, NSTextAlignment::center},
    {"two lines cut at the head", 2, NSLineBreakMode::byTruncatingHead, NSTextAlignment::left},
    {"two lines cut in the middle", 2, NSLineBreakMode::byTruncatingMiddle, NSTextAlignment::left},
    {"four lines wrapped at words", 4, NSLineBreakMode::byWordWrapping, NSTextAlignment::justified},
    {"clipped", 0, NSLineBreakMode::byClipping, NSTextAlignment::left},
};

class PangoLineBreakerTest : public ::testing::Test {
protected:
  static TextParagraph paragraph(std::string_view text, const Style& style, CGFloat width) {
    return {.text = text,
            .font = font().get(),
            .width = width,
            .maximumNumberOfLines = style.lines,
            .lineBreakMode = style.mode,
            .alignment = style.alignment};
  }

  static const std::shared_ptr<UIFont>& font() {
    static const auto shared = UIFont::systemFont(15);
    return shared;
  }

  // What the engine draws, in a bitmap as high as the layout.
  static std::vector<RenderedImage::Pixel> drawn(TextEngine& engine, const TextParagraph& text, CGFloat height) {
    UIGraphicsBeginImageContextWithOptions({text.width + 20, height}, false, 1);
    engine.draw(text, {10, 0}, *UIColor::label()->cgColor(), *UIGraphicsGetCurrentContext());
    const auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    std::vector<RenderedImage::Pixel> pixels;
    const RenderedImage& bitmap = image->bitmap();
    for (int y = 0; y < bitmap.height(); ++y) {
      for (int x = 0; x < bitmap.width(); ++x) {
        pixels.push_back(bitmap.pixel(x, y));
      }
    }
    return pixels;
  }

  // Windows far smaller than the engine's, so that every path runs on short texts.
  PangoTextEngine windowed{96};
  PangoTextEngine whole{1 << 30};
};

TEST_F(PangoLineBreakerTest, WindowsBreakOrdinaryTextWhereTheWholeTextBreaks) {
  for (const std::uint32_t seed : {1U, 2U, 3U}) {
    const std::string text = ordinaryText(seed, 400);
    for (const Style& style : kStyles) {
      for (const CGFloat width : {90.0, 237.5}) {
        SCOPED_TRACE(std::string(style.name) + " at " + std::to_string(width) + ", seed " + std::to_string(seed));
        const TextLayout expected = whole.layout(paragraph(text, style, width));
        const TextLayout actual = windowed.layout(paragraph(text, style, width));
        ASSERT_EQ(actual.lines.size(), expected.lines.size());
        for (std::size_t index = 0; index < expected.lines.size(); ++index) {
          EXPECT_EQ(actual.lines[index].start, expected.lines[index].start) << "line " << index;
          EXPECT_EQ(actual.lines[index].length, expected.lines[index].length) << "line " << index;
          // A window that starts inside a word of a joining script shapes
          // its first letter without the one before: only the width of
          // such a line may differ.
          if (style.mode != NSLineBreakMode::byCharWrapping) {
            EXPECT_DOUBLE_EQ(actual.lines[index].width, expected.lines[index].width) << "line " << index;
          }
        }
        EXPECT_EQ(actual.size, expected.size);
        EXPECT_EQ(actual.truncated, expected.truncated);
      }
    }
  }
}

// Runs of both directions on one line of a paragraph longer than a window
// may be ordered otherwise than whole: the pictures are compared on text
// that runs one way.
TEST_F(PangoLineBreakerTest, WindowsDrawWhatTheWholeTextDraws) {
  const std::string text = ordinaryText(4, 120, true);
  for (const Style& style : kStyles) {
    SCOPED_TRACE(style.name);
    const TextParagraph shown = paragraph(text, style, 180);
    const CGFloat height = whole.layout(shown).size.height;
    const auto windowedPixels = drawn(windowed, shown, height);
    const auto wholePixels = drawn(whole, shown, height);
    ASSERT_EQ(windowedPixels.size(), wholePixels.size());
    std::size_t differing = 0;
    for (std::size_t index = 0; index < wholePixels.size(); ++index) {
      differing += windowedPixels[index] == wholePixels[index] ? 0 : 1;
    }
    EXPECT_EQ(differing, 0U);
  }
}

// A word wider than the line wraps at characters in windows too.
TEST_F(PangoLineBreakerTest, AWordLongerThanManyLinesWrapsAsWhole) {
  const std::string text = "Start " + std::string(700, 'x') + " then words again and " + std::string(300, 'y') + ".";
  for (const Style& style : {kStyles[0], kStyles[3]}) {
    SCOPED_TRACE(style.name);
    const TextLayout expected = whole.layout(paragraph(text, style, 120));
    const TextLayout actual = windowed.layout(paragraph(text, style, 120));
    ASSERT_EQ(actual.lines.size(), expected.lines.size());
    for (std::size_t index = 0; index < expected.lines.size(); ++index) {
      EXPECT_EQ(actual.lines[index].start, expected.lines[index].start) << "line " << index;
      EXPECT_EQ(actual.lines[index].length, expected.lines[index].length) << "line " << index;
    }
    EXPECT_EQ(actual.size, expected.size);
  }
}

// Pango's own lines of the whole text, a word wider than the line broken by
// Pango itself, in a context set as the engine's.
std::vector<TextLine> pangoLines(const TextParagraph& text) {
  std::vector<TextLine> lines;
  FontRegistry::shared().withConfiguration([&](FcConfig* config, std::uint64_t /*generation*/) {
    PangoFontMap* fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap), config);
    PangoContext* context = pango_font_map_create_context(fontMap);
    pango_cairo_context_set_resolution(context, 72);
    pango_context_set_round_glyph_positions(context, FALSE);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    {
      const PangoLayoutPointer layout = makePieceLayout(
          text,
          {.context = context, .naturalDirection = true, .rightToLeft = false, .start = 0, .end = text.text.size()});
      PangoLayoutIter* iterator = pango_layout_get_iter(layout.get());
      do {
        const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iterator);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iterator, nullptr, &logical);
        lines.push_back({static_cast<std::size_t>(line->start_index), static_cast<std::size_t>(line->length),
                         static_cast<CGFloat>(logical.width) / PANGO_SCALE});
      } while (pango_layout_iter_next_line(iterator));
      pango_layout_iter_free(iterator);
    }
    g_object_unref(context);
    g_object_unref(fontMap);
  });
  return lines;
}

// A run without a break wider than the line is cut here from one shaping;
// its lines, and those around it, are the ones Pango gives the whole text.
TEST_F(PangoLineBreakerTest, ARunWiderThanTheLineBreaksWherePangoBreaksIt) {
  std::string cyrillic = "Вход ";
  std::string accented;
  for (int index = 0; index < 40; ++index) {
    cyrillic += "Безопасность";
    accented += "e\u0301x";
  }
  const std::string texts[] = {
      "Start " + std::string(700, 'x') + " then words again and " + std::string(300, 'y') + ".",
      cyrillic + " в кабинет",
      // Kerned pairs across a break: a line ends before "-" or a mark's letter.
      "(" + accented + ") and after it, " + std::string(90, 'W') + "-" + std::string(90, 'i'),
  };
  for (const std::string& text : texts) {
    for (const CGFloat width : {90.0, 157.25}) {
      SCOPED_TRACE(text.substr(0, 24) + " at " + std::to_string(width));
      const TextParagraph shown = paragraph(text, kStyles[0], width);
      const std::vector<TextLine> expected = pangoLines(shown);
      const TextLayout actual = windowed.layout(shown);
      ASSERT_EQ(actual.lines.size(), expected.size());
      for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(actual.lines[index].start, expected[index].start) << "line " << index;
        EXPECT_EQ(actual.lines[index].length, expected[index].length) << "line " << index;
        EXPECT_DOUBLE_EQ(actual.lines[index].width, expected[index].width) << "line " << index;
      }
    }
  }
}

// Lines past the maximum, or below what a context shows, are not laid
// out: a three-line label of a megabyte, or the top of a megabyte drawn in
// a small bitmap, hands Pango a few windows, not the megabyte.
TEST_F(PangoLineBreakerTest, WhatIsNotShownIsNotLaidOut) {
  const std::string text = std::string(100'000, 'x') + " " + ordinaryText(5, 200'000);
  ASSERT_GT(text.size(), 1'000'000U);
  const std::size_t few = 16 * PangoTextEngine::defaultWindowBytes;
  for (const Style& style : {kStyles[3], kStyles[6], kStyles[7]}) {
    SCOPED_TRACE(style.name);
    PangoTextEngine engine;
    const TextLayout layout = engine.layout(paragraph(text, style, 200));
    EXPECT_EQ(layout.lines.size(), static_cast<std::size_t>(style.lines));
    EXPECT_TRUE(layout.truncated);
    EXPECT_LT(engine.bytesLaidOut(), few);
  }
  PangoTextEngine engine;
  drawn(engine, paragraph(text, kStyles[0], 200), 100);
  EXPECT_LT(engine.bytesLaidOut(), few);
}

}  // namespace
}  // namespace platform
