#pragma once

#include <memory>

#include "core/api/Export.h"
#include "platform/safariservices/SFSafariViewController.h"
#include "platform/safariservices/SFSafariViewControllerDelegate.h"

namespace morvik {

// A partner's view controller from which the SDK opens the system's in-app
// browser may adopt this: it becomes the browser's delegate and is handed
// the browser, which it may keep. Called on the main thread.
class MORVIK_EXPORT MVKSafariViewControllerDelegate : public platform::SFSafariViewControllerDelegate {
public:
  virtual void setSafariViewController(std::shared_ptr<platform::SFSafariViewController> browser) = 0;
};

}  // namespace morvik
