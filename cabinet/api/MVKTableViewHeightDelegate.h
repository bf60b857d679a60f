#pragma once

namespace morvik {

// The partner's object that lays its screen out again when the cabinet's
// table changed height. Held weakly by the table; called on the main thread.
class MVKTableViewHeightDelegate {
public:
  virtual ~MVKTableViewHeightDelegate() = default;

  virtual void updateHeight() = 0;
};

}  // namespace morvik
