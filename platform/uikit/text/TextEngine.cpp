/*
 * Routes every layout and draw through one process-wide engine and repairs invalid UTF-8 before
 * the back end sees it. current() makes the Pango engine when the slot is empty. install swaps in
 * another engine, hands back the old one and bumps a counter that callers compare to tell
 * measurements from different engines apart.
 */
#include "platform/uikit/text/TextEngine.h"

#include <cstdint>
#include <string>
#include <utility>

#include "platform/foundation/UTF8.h"
#include "platform/uikit/text/PangoTextEngine.h"

namespace platform {
namespace {

// Leaked on purpose: fonts may still be measured while the process ends.
std::unique_ptr<TextEngine>& installed() {
  static auto* engine = new std::unique_ptr<TextEngine>();
  return *engine;
}

// Calls `use` with the paragraph, its text repaired when it is not valid UTF-8.
template <typename Use>
auto withValidText(const TextParagraph& paragraph, Use use) {
  // Valid text passes through untouched. Otherwise the repaired string lives on this frame, and
  // `valid` points into it only while `use` runs.
  if (isValidUTF8(paragraph.text)) {
    return use(paragraph);
  }
  const std::string repaired = repairingUTF8(paragraph.text);
  TextParagraph valid = paragraph;
  valid.text = repaired;
  return use(valid);
}

}  // namespace

TextLayout TextEngine::layout(const TextParagraph& paragraph) {
  return withValidText(paragraph, [&](const TextParagraph& valid) { return layoutText(valid); });
}

void TextEngine::draw(const TextParagraph& paragraph, CGPoint origin, const CGColor& color, CGContext& context) {
  withValidText(paragraph, [&](const TextParagraph& valid) { drawText(valid, origin, color, context); });
}

TextEngine& TextEngine::current() {
  auto& engine = installed();
  // After install(nullptr) the slot is empty, so the next call here makes a fresh Pango engine.
  if (!engine) {
    engine = std::make_unique<PangoTextEngine>();
  }
  return *engine;
}

namespace {

std::uint64_t& installs() {
  static std::uint64_t count = 0;
  return count;
}

}  // namespace

std::unique_ptr<TextEngine> TextEngine::install(std::unique_ptr<TextEngine> engine) {
  ++installs();
  return std::exchange(installed(), std::move(engine));
}

std::uint64_t TextEngine::installCount() { return installs(); }

}  // namespace platform
