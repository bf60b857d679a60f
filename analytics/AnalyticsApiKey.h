#pragma once

#include <string>

#include "core/api/MVKStandType.h"

namespace morvik {

// The click-stream API key of the stand's family (production, IFT or PSI),
// from the string table.
const std::string& analyticsApiKey(MVKStandType standType);

}  // namespace morvik
