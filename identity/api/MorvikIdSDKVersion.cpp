#include "identity/api/MorvikIdSDKVersion.h"

extern "C" {
const double MorvikIdSDKVersionNumber = 1.0;
// The "what" string of the framework: text, a newline and the terminating zero.
const unsigned char MorvikIdSDKVersionString[] = "@(#)PROGRAM:MorvikIdSDK  PROJECT:MorvikIdSDK-1\n";
}
