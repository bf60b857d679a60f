#pragma once

#include "platform/foundation/json/Encoder.h"
#include "platform/foundation/json/Json.h"

namespace morvik {

// The five feature switches of the remote configuration. Read strictly: an
// object that lacks a switch or holds a non-Bool is rejected as a whole, so
// the configuration falls back to the default switches rather than a mix.
// The checks answer the switch and, when it is off, compose the
// feature-disabled diagnostic. A value type.
struct FeatureToggles {
  bool isWebViewEnabledFlag = false;
  bool isOIDC2AppEnabledFlag = true;
  bool isSessionIdEnabledFlag = false;
  bool isMorvikIDAppTokenEnabledFlag = false;
  bool isApp2AppDialogEnabledFlag = false;

  bool isWebViewEnabled() const;
  bool isOIDC2AppEnabled() const;
  bool isSessionIdEnabled() const;
  bool isAppTokenEnabled() const;
  bool isApp2AppDialogEnabled() const;

  platform::Json encode(platform::Encoder& encoder) const;

  friend bool operator==(const FeatureToggles&, const FeatureToggles&) = default;
};

}  // namespace morvik
