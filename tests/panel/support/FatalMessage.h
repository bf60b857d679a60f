#pragma once

#include <functional>
#include <string>

#include "tests/support/FatalErrorTrap.h"

namespace morvik::testing {

// The message of the fatal stop `work` makes, or "" when it makes none.
inline std::string fatalMessageOf(const std::function<void()>& work) {
  FatalErrorTrap trap;
  try {
    work();
  } catch (const FatalErrorRaised& raised) {
    return raised.message;
  }
  return "";
}

}  // namespace morvik::testing
