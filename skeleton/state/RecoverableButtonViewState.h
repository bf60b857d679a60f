#pragma once

#include <optional>
#include <string>

#include "platform/uikit/controls/UIButton.h"

namespace morvik {

// A button's title, as its title label showed it.
struct RecoverableButtonViewState {
  std::optional<std::string> title;

  static void save(platform::UIButton& button);
  // A clear background and no touches at once; no title for the normal
  // state in the transition.
  static void prepare(platform::UIButton& button);
  // A title the host set meanwhile stays, forced or not; otherwise the
  // recorded title comes back (none without a record).
  static void recover(platform::UIButton& button, bool forced);
};

}  // namespace morvik
