#pragma once

#include "core/api/Export.h"

// The framework's exported version symbols, readable by C callers too.
#ifdef __cplusplus
extern "C" {
#endif

MORVIK_EXPORT extern const double MorvikIdSDKVersionNumber;
MORVIK_EXPORT extern const unsigned char MorvikIdSDKVersionString[];

#ifdef __cplusplus
}
#endif
