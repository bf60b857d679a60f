#pragma once

namespace morvik {

// Hears the user's answer on the choice sheet: close it, continue in the
// banking application, or log in by phone number on the web page. The
// sheet's controller holds its delegate weakly and calls it on the main
// thread.
class AuthChooseViewControllerDelegate {
public:
  virtual ~AuthChooseViewControllerDelegate() = default;
  virtual void authChooseDidClose() = 0;
  virtual void authChooseDidSelectApp() = 0;
  virtual void authChooseDidSelectPhone() = 0;
};

}  // namespace morvik
