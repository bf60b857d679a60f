#pragma once

namespace platform {

using CLLocationDegrees = double;
// Metres; the negative values are the platform's named best accuracies.
using CLLocationAccuracy = double;

inline constexpr CLLocationAccuracy kCLLocationAccuracyBestForNavigation = -2.0;
inline constexpr CLLocationAccuracy kCLLocationAccuracyBest = -1.0;
inline constexpr CLLocationAccuracy kCLLocationAccuracyNearestTenMeters = 10.0;
inline constexpr CLLocationAccuracy kCLLocationAccuracyHundredMeters = 100.0;
inline constexpr CLLocationAccuracy kCLLocationAccuracyKilometer = 1000.0;
inline constexpr CLLocationAccuracy kCLLocationAccuracyThreeKilometers = 3000.0;

struct CLLocationCoordinate2D {
  CLLocationDegrees latitude = 0;
  CLLocationDegrees longitude = 0;

  friend bool operator==(const CLLocationCoordinate2D&, const CLLocationCoordinate2D&) = default;
};

// A place on Earth and how sure the reading is. This platform has no
// location service, so a location exists only where a caller makes one.
// An immutable value.
class CLLocation {
public:
  explicit CLLocation(CLLocationCoordinate2D coordinate, CLLocationAccuracy horizontalAccuracy = 0)
      : coordinate_(coordinate), horizontalAccuracy_(horizontalAccuracy) {}

  CLLocationCoordinate2D coordinate() const { return coordinate_; }
  CLLocationAccuracy horizontalAccuracy() const { return horizontalAccuracy_; }

  friend bool operator==(const CLLocation&, const CLLocation&) = default;

private:
  CLLocationCoordinate2D coordinate_;
  CLLocationAccuracy horizontalAccuracy_;
};

}  // namespace platform
