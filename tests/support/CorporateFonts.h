#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIFont.h"

namespace morvik::testing {

// Registers the "QV Sans Text" faces of the built resource bundle for the
// process, unless they are known already (registration lasts as long as the
// process, whatever test ran first).
void registerCorporateFonts();

// A corporate face by PostScript name, registered first when needed.
std::shared_ptr<platform::UIFont> corporateFont(const std::string& postScriptName, platform::CGFloat size);

}  // namespace morvik::testing
