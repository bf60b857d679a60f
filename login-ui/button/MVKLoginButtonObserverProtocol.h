#pragma once

namespace morvik {

// What a partner implements to hear that its login button hid itself (the
// remote configuration blocks its client or the SDK's version). The button
// holds it weakly: give it a std::shared_ptr the partner keeps. Called on the
// main thread.
class MVKLoginButtonObserverProtocol {
public:
  virtual ~MVKLoginButtonObserverProtocol() = default;
  virtual void loginButtonWasHidden() = 0;
};

}  // namespace morvik
