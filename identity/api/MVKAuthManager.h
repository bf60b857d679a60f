#pragma once

#include "platform/objc/NSObject.h"

namespace morvik {

// A type partner code may name; it has no operations and holds nothing.
class MVKAuthManager final : public platform::NSObject {};

}  // namespace morvik
