#pragma once

#include <memory>

#include "platform/uikit/UIViewController.h"

namespace morvik {

// The root view controller of the active key window, which screens that go
// over the whole application are presented from; nil when there is none.
std::shared_ptr<platform::UIViewController> activeRootViewController();

// Presents `controller` from the last controller presented over `presenter`
// (the platform presents only from a controller that presents nothing yet),
// once any presentation or dismissal running there has ended (the platform
// refuses to present during one). Nothing when `presenter` is gone by then.
// Main thread only.
void presentOnTop(const std::shared_ptr<platform::UIViewController>& presenter,
                  std::shared_ptr<platform::UIViewController> controller, bool animated);

}  // namespace morvik
