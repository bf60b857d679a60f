#pragma once

namespace morvik {

// The look of one login button, as the settings store keeps it for the
// analytics of the button's click.
class LoginButtonSettingsProtocol {
public:
  virtual ~LoginButtonSettingsProtocol() = default;
  // 0 green filled, 1 white with a border.
  virtual int colorStyleRawValue() const = 0;
  // Points.
  virtual double height() const = 0;
  virtual double width() const = 0;
};

}  // namespace morvik
