#pragma once

#include <functional>
#include <memory>

#include "platform/PlatformExport.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/objc/NSObject.h"

namespace platform {

// Calls its target once per display frame. Frames come at the display's
// refresh interval on the process clock (1/60 s unless set; virtual in
// tests), all links of a frame in the order they were added, and the
// interface's commit (layout) follows each frame at the end of its turn.
// In the call, `timestamp` is the frame's time, `targetTimestamp` the next
// frame's and `duration` the interval between them.
//
// The link holds its target strongly, and the run loop holds the link, from
// `add` until `invalidate` (which may be called from inside the callback);
// a paused link stays added but is skipped. Main thread only.
class MORVIK_PLATFORM_EXPORT CADisplayLink : public NSObject {
public:
  template <typename Target>
  CADisplayLink(std::shared_ptr<Target> target, void (Target::*selector)(CADisplayLink&))
      : target_(target), action_([raw = target.get(), selector](CADisplayLink& link) { (raw->*selector)(link); }) {}

  // Starts the frames; adding again changes nothing. Modes are labels here.
  void add(const std::shared_ptr<RunLoop>& runLoop, RunLoop::Mode mode);
  // Stops the frames for good and lets the target go.
  void invalidate();
  bool isPaused() const { return paused_; }
  void setPaused(bool paused);

  TimeInterval timestamp() const { return timestamp_; }
  TimeInterval targetTimestamp() const { return targetTimestamp_; }
  TimeInterval duration() const { return targetTimestamp_ - timestamp_; }

  // The display's refresh interval in seconds (positive), for every link.
  static TimeInterval refreshInterval();
  static void setRefreshInterval(TimeInterval interval);
  // Runs one frame now, apart from the regular ones, whose next frame is
  // `duration` away (0 allowed): for stepping frames by hand.
  static void stepFrame(TimeInterval duration);

private:
  friend class DisplayLinkDriver;

  void fire(TimeInterval timestamp, TimeInterval targetTimestamp);

  std::shared_ptr<void> target_;
  std::function<void(CADisplayLink&)> action_;
  bool added_ = false;
  bool paused_ = false;
  TimeInterval timestamp_ = 0;
  TimeInterval targetTimestamp_ = 0;
};

}  // namespace platform
