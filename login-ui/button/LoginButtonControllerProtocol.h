#pragma once

namespace morvik {

// What the login button asks of its controller. Main thread only.
class LoginButtonControllerProtocol {
public:
  virtual ~LoginButtonControllerProtocol() = default;
  // The day's configuration, cached or fetched, decides whether the button may show.
  virtual void loadRemoteConfig() = 0;
  // Records the button's look and reports that it is shown.
  virtual void sendShowEvent() = 0;
  // Reports a desired width below the minimum, with the width set instead.
  virtual void sendWrongWidthEvent(double desiredWidth, double width) = 0;
  // Whether the button now shows a personalised title.
  virtual void setPersonalized(bool personalized) = 0;
};

}  // namespace morvik
