#include "platform/uikit/text/TextEngine.h"

#include "platform/uikit/text/PangoTextEngine.h"

#include <utility>

namespace platform {
namespace {

// Leaked on purpose: fonts may still be measured while the process ends.
std::unique_ptr<TextEngine>& installed() {
  static auto* engine = new std::unique_ptr<TextEngine>();
  return *engine;
}

}  // namespace

TextEngine& TextEngine::current() {
  auto& engine = installed();
  if (!engine) {
    engine = std::make_unique<PangoTextEngine>();
  }
  return *engine;
}

std::unique_ptr<TextEngine> TextEngine::install(std::unique_ptr<TextEngine> engine) {
  return std::exchange(installed(), std::move(engine));
}

}  // namespace platform
