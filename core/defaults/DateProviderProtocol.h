#pragma once

#include "platform/foundation/Date.h"

namespace morvik {

// Where the SDK's stored dates and "now" come from.
class DateProviderProtocol {
public:
  virtual ~DateProviderProtocol() = default;

  virtual platform::Date currentDate() const = 0;
};

}  // namespace morvik
