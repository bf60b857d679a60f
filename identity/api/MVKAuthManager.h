#pragma once

#include "core/api/Export.h"
#include "platform/objc/NSObject.h"

namespace morvik {

// A type partner code may name; it has no operations and holds nothing.
class MORVIK_EXPORT MVKAuthManager final : public platform::NSObject {};

}  // namespace morvik
