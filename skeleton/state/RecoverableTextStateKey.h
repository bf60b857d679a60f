#pragma once

namespace morvik {

// The one key under which labels, text views and text fields keep their
// text record: a view is only ever one of them.
inline const char recoverableTextStateKey = 0;

}  // namespace morvik
