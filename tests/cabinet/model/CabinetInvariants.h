#pragma once

#include <string>
#include <string_view>

#include "cabinet/model/PersonalCabinetModel.h"
#include "platform/foundation/json/JSONDecoder.h"
#include "tests/cabinet/model/CabinetRoundTrip.h"

namespace morvik::testing {

// A payload record decoded from `data`, folded into a record built without
// values, shows exactly as much as the decoded one: an empty record is the
// same whatever it was folded into. It also survives its round trip.
template <typename Payload>
std::string brokenPayloadInvariant(const platform::Data& data, const char* kind) {
  const auto decoded = platform::JSONDecoder().decode<Payload>(data);
  if (!decoded) return "";
  if (std::string broken = brokenRoundTrip<Payload>(data, kind); !broken.empty()) return broken;
  Payload folded;
  folded.update(decoded.value());
  if (folded.isEmpty() != decoded.value().isEmpty()) return std::string("a folded ") + kind + " shows otherwise";
  Payload kept = decoded.value();
  kept.update(std::nullopt);
  if (kept.isEmpty() != decoded.value().isEmpty()) return std::string("folding nothing into a ") + kind + " changed it";
  return "";
}

// What must hold for any bytes the cabinet's servers send: the document, a
// list section's load, a widget and a widget's own payload of every kind
// decode or fail as values (no crash, no sanitizer report), what decodes
// survives its round trip through the encoder, and the payloads keep their
// folding promise. The first broken promise, or "" when all hold. Shared by
// the fuzz target and the corpus and fixture replays.
inline std::string brokenCabinetInvariant(std::string_view bytes) {
  const platform::Data data(bytes.data(), bytes.size());
  if (const auto list = platform::JSONDecoder().decode<PCListSectionModel>(data)) {
    (void)list.value().isEmpty();
  }
  for (const std::string& broken :
       {brokenRoundTrip<PersonalCabinetModel>(data, "document"),
        brokenRoundTrip<PCListSectionResponse>(data, "list answer"),
        brokenRoundTrip<PCUniversalWidgetModel>(data, "widget"), brokenRoundTrip<PCClickModel>(data, "click"),
        brokenRoundTrip<PCNoScrollSectionModel>(data, "no-scroll section"),
        brokenRoundTrip<PCListSectionModel>(data, "list section"),
        brokenPayloadInvariant<PCHotkeyModel>(data, "hotkey"),
        brokenPayloadInvariant<PCUserInfoModel>(data, "user header"),
        brokenPayloadInvariant<PCInfoCardModel>(data, "info card"),
        brokenPayloadInvariant<PCPhoneBlockModel>(data, "phone block"),
        brokenPayloadInvariant<PCItemDataButtonModel>(data, "item button")}) {
    if (!broken.empty()) return broken;
  }
  return "";
}

}  // namespace morvik::testing
