#pragma once

namespace platform {

// Quality of service of a global queue. Recorded for the caller's sake; the
// worker pool schedules every class alike. `standard` is the platform's
// `.default`, a keyword in C++.
enum class DispatchQoS { background, utility, standard, userInitiated, userInteractive, unspecified };

}  // namespace platform
