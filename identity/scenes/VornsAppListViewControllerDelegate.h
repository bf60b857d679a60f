#pragma once

namespace morvik {

// Told, once per authorization started from the list of banking
// applications, whether one of them opened. The list's controller holds its
// delegate weakly and calls it on the main thread.
class VornsAppListViewControllerDelegate {
public:
  virtual ~VornsAppListViewControllerDelegate() = default;
  virtual void vornsAppListDidAuthorize(bool applicationOpened) = 0;
};

}  // namespace morvik
