#pragma once

#include <map>
#include <string>

namespace morvik::stand {

// The pictures the cabinet document and its second page name, drawn when the
// stand starts: PNG bytes by file name ("row-bell.png"). Plain shapes on a
// transparent background, since the cabinet tints them. Hotkey pictures are
// drawn at the size a hotkey shows them (it centres them unscaled), row
// pictures at three pixels a point of the row's 36-point icon, which scales
// them to fit. A picture cairo cannot encode is left out.
std::map<std::string, std::string> drawStandIcons();

}  // namespace morvik::stand
