#pragma once

namespace morvik::testing {

// Forgets every process-wide value of the SDK, so that the next use starts
// as in a fresh process: the composition's services, the settings store (and
// its analytics service), the stand, the resource bundle found and the texts
// and certificates read from it, the shared URL session, the theme colour and
// fonts, the installed web-scene presenter, the skeleton's appearance and
// hooks and the diagnostic sink. Lets a
// test binary run all its cases in one process, in any order. Main thread
// only, between tests.
void resetSdkProcessState();

}  // namespace morvik::testing
