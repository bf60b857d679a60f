#pragma once

#include <memory>

#include "core/api/Export.h"
#include "core/api/MVKAuthResponse.h"
#include "platform/foundation/url/URL.h"

namespace morvik {

// Turns the callback URL that reaches the partner application into its
// response; nil when the URL cannot be read.
class MORVIK_EXPORT MVKUtilsProtocol {
public:
  virtual ~MVKUtilsProtocol() = default;
  virtual std::shared_ptr<MVKAuthResponse> getResponse(const platform::URL& url) = 0;
};

}  // namespace morvik
