/*
 * Keeps a process-wide stack of borrowed context pointers; the newest push is current, and each
 * push needs a matching pop.
 */
#include "platform/uikit/UIGraphics.h"

#include <vector>

namespace platform {
namespace {

std::vector<CGContext*>& contextStack() {
  static std::vector<CGContext*> stack;
  return stack;
}

}  // namespace

CGContext* UIGraphicsGetCurrentContext() { return contextStack().empty() ? nullptr : contextStack().back(); }

void UIGraphicsPushContext(CGContext& context) { contextStack().push_back(&context); }

void UIGraphicsPopContext() {
  // Popping an empty stack is ignored.
  if (!contextStack().empty()) {
    contextStack().pop_back();
  }
}

}  // namespace platform
