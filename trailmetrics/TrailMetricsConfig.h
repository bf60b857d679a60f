#pragma once

#include "platform/corelocation/CLLocation.h"

namespace trailmetrics {

// How a client built by TrailBuilder behaves. The members are in the order of
// the initializer's arguments. A value type.
//
// This platform has no location service and no advertising identifier, so
// the location flags and `idfaAccessRequest` cannot turn anything on: the
// builder logs that they are unavailable when one is set, and events carry
// only the locations passed with them. This version has no beta features.
struct TrailMetricsConfig {
  bool betaFeatures = false;
  bool locationDetection = false;
  bool locationAuthRequest = false;
  platform::CLLocationAccuracy locationDesiredAccuracy = platform::kCLLocationAccuracyThreeKilometers;
  bool locationContiniousUpdate = false;
  bool idfaAccessRequest = false;
  // Logs every queued event and every upload, not only what went wrong.
  bool debugMode = false;
  // Queues events but uploads nothing until AnalyticsTools::resume().
  bool suspendedAtStart = false;
};

}  // namespace trailmetrics
