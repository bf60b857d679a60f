#pragma once

#include <optional>

#include "cabinet/model/PCClickModel.h"

namespace morvik {

// Performs a cabinet tap: decides what its click opens. Main thread only.
class PersonalCabinetRouterProtocol {
public:
  virtual ~PersonalCabinetRouterProtocol() = default;
  // No click does nothing.
  virtual void openClick(const std::optional<PCClickModel>& click) = 0;
};

}  // namespace morvik
