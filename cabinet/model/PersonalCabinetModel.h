#pragma once

#include <memory>

#include "cabinet/model/PCUniversalWidgetModel.h"
#include "core/api/MVKUIPreferences.h"

namespace morvik {

// One cabinet document: its sections and the partner's look. The whole
// document fails when it is not an object, "sections" is missing, null or not
// an array, a section fails (not an object, no or an unknown "type") or
// "property" is there and not an object; every other fault is absorbed by the
// section it is in.
//
// Encoding writes the sections and, when present, the look as the preferences
// encode themselves (their name and flag only). No equality: the look is a
// shared object, compared by identity.
struct PersonalCabinetModel {
  PCWidgetList sections;
  std::shared_ptr<MVKUIPreferences> property;

  static platform::Result<PersonalCabinetModel, platform::DecodingError> decode(const platform::Decoder& decoder);
  platform::Json encode(platform::Encoder& encoder) const;
};

// A list section's own load: its rows; one failing row fails the answer.
struct PCListSectionResponse {
  PCWidgetList widgets;

  static platform::Result<PCListSectionResponse, platform::DecodingError> decode(const platform::Decoder& decoder);
  platform::Json encode(platform::Encoder& encoder) const;

  friend bool operator==(const PCListSectionResponse&, const PCListSectionResponse&) = default;
};

}  // namespace morvik
