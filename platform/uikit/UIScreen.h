#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/objc/NSObject.h"
#include "platform/uikit/UIEdgeInsets.h"
#include "platform/uikit/UITraitCollection.h"

namespace platform {

// A phone the screen can stand in for: its size in points, its scale and the
// safe-area insets of a full-screen window in portrait.
struct MORVIK_PLATFORM_EXPORT UIDeviceProfile {
  std::string name;
  CGSize size;
  CGFloat scale = 2;
  UIEdgeInsets safeAreaInsets;

  // 390×844 at 3x with a sensor housing (safe area 47 top, 34 bottom).
  static UIDeviceProfile phone390x844();
  // 375×667 at 2x with a status bar (20 top).
  static UIDeviceProfile phone375x667();
  // 320×568 at 2x with a status bar (20 top).
  static UIDeviceProfile phone320x568();
  static std::vector<UIDeviceProfile> all();
};

// The device's screen: bounds, scale and the system-wide traits (light or
// dark appearance). `main()` lives for the whole process. The profile and
// the appearance are set by tests and tools as a device would change them;
// a change reaches every window's views at once. Main thread only.
class MORVIK_PLATFORM_EXPORT UIScreen : public NSObject {
public:
  explicit UIScreen(UIDeviceProfile profile) : profile_(std::move(profile)) {}

  static const std::shared_ptr<UIScreen>& main();

  const UIDeviceProfile& deviceProfile() const { return profile_; }
  void setDeviceProfile(UIDeviceProfile profile);
  // The system appearance; light unless set.
  void setUserInterfaceStyle(UIUserInterfaceStyle style);

  CGRect bounds() const { return {CGPoint::zero(), profile_.size}; }
  CGFloat scale() const { return profile_.scale; }
  // Portrait phone traits: compact width, regular height, large text, left to right.
  UITraitCollection traitCollection() const;

private:
  UIDeviceProfile profile_;
  UIUserInterfaceStyle style_ = UIUserInterfaceStyle::light;
};

}  // namespace platform
