#pragma once

#include <memory>

namespace morvik {

// Told of each tap on the choice sheet's view, one operation per button.
// The view holds it weakly.
class AuthChooseViewDelegate {
public:
  virtual ~AuthChooseViewDelegate() = default;
  virtual void closeButtonTapped() = 0;
  virtual void continueButtonTapped() = 0;
  virtual void enterByPhoneButtonTapped() = 0;
};

// What the choice sheet's controller knows of its view.
class AuthChooseViewProtocol {
public:
  virtual ~AuthChooseViewProtocol() = default;
  virtual std::shared_ptr<AuthChooseViewDelegate> delegate() const = 0;
  virtual void setDelegate(const std::shared_ptr<AuthChooseViewDelegate>& delegate) = 0;
};

}  // namespace morvik
