#pragma once

// The framework's exported version symbols, readable by C callers too.
extern "C" {
extern const double MorvikIdSDKVersionNumber;
extern const unsigned char MorvikIdSDKVersionString[];
}
