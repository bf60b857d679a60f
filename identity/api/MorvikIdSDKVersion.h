#pragma once

// The framework's exported version symbols, readable by C callers too.
#ifdef __cplusplus
extern "C" {
#endif

extern const double MorvikIdSDKVersionNumber;
extern const unsigned char MorvikIdSDKVersionString[];

#ifdef __cplusplus
}
#endif
