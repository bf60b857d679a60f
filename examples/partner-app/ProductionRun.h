#pragma once

#include "examples/partner-app/DemoOptions.h"

namespace partnerdemo {

// The partner application on the production stand with banking applications
// on the phone: a person taps through what the SDK shows, each screen written
// as a picture into the options' screens folder. With two applications the
// SDK offers the choice, then the list, or the web page; with one (the
// options' `singleBank`) "Continue" opens it at once, and the partner signs
// its user on to a partner's site with the app token its callback carried.
// The run's status.
int runOnProduction(const DemoOptions& options);

}  // namespace partnerdemo
