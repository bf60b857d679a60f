#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/image/UIImage.h"
#include "platform/uikit/image/UIImageView.h"

namespace morvik {

// Loads a picture by address into the image view behind the widget
// skeleton: the view is shown, the skeleton put on, and on the answer taken
// off again; the picture is set in `renderingMode`, or, without an address
// or on failure, the view is hidden when `hidesOnFailure`. Without an address
// nothing is sent. The view is held weakly: a view gone by then is left
// alone. Two loads on one view both complete; the last one sets the picture.
// Main thread only.
void loadImage(const std::shared_ptr<platform::UIImageView>& imageView, const std::optional<std::string>& urlString,
               bool hidesOnFailure, platform::UIImageRenderingMode renderingMode);

}  // namespace morvik
