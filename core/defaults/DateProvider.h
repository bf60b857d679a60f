#pragma once

#include "core/defaults/DateProviderProtocol.h"

namespace morvik {

// The current date of the process clock. Stateless; thread-safe.
class DateProvider final : public DateProviderProtocol {
public:
  platform::Date currentDate() const override { return platform::Date(); }
};

}  // namespace morvik
