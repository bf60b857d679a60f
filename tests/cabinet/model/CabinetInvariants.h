#pragma once

#include "cabinet/model/PersonalCabinetModel.h"
#include "platform/foundation/json/JSONDecoder.h"

#include <string>
#include <string_view>

namespace morvik::testing {

// A payload record decoded from `data`, folded into a record built without
// values, shows exactly as much as the decoded one: an empty record is the
// same whatever it was folded into.
template <typename Payload>
std::string brokenPayloadInvariant(const platform::Data& data, const char* kind) {
  const auto decoded = platform::JSONDecoder().decode<Payload>(data);
  if (!decoded) return "";
  Payload folded;
  folded.update(decoded.value());
  if (folded.isEmpty() != decoded.value().isEmpty()) return std::string("a folded ") + kind + " shows otherwise";
  Payload kept = decoded.value();
  kept.update(std::nullopt);
  if (kept.isEmpty() != decoded.value().isEmpty()) return std::string("folding nothing into a ") + kind + " changed it";
  return "";
}

// What must hold for any bytes the cabinet's servers send: the document, a
// list section's load and a widget's own payload of every kind decode or
// fail as values (no crash, no sanitizer report), and the payloads keep
// their folding promise. The first broken promise, or "" when all hold.
// Shared by the fuzz target and the corpus replay.
inline std::string brokenCabinetInvariant(std::string_view bytes) {
  const platform::Data data(bytes.data(), bytes.size());
  const platform::JSONDecoder decoder;
  (void)decoder.decode<PersonalCabinetModel>(data);
  (void)decoder.decode<PCListSectionResponse>(data);
  (void)decoder.decode<PCUniversalWidgetModel>(data);
  (void)decoder.decode<PCNoScrollSectionModel>(data);
  if (const auto list = decoder.decode<PCListSectionModel>(data)) {
    (void)list.value().isEmpty();
  }
  for (const std::string& broken :
       {brokenPayloadInvariant<PCHotkeyModel>(data, "hotkey"), brokenPayloadInvariant<PCUserInfoModel>(data, "user header"),
        brokenPayloadInvariant<PCInfoCardModel>(data, "info card"),
        brokenPayloadInvariant<PCPhoneBlockModel>(data, "phone block"),
        brokenPayloadInvariant<PCItemDataButtonModel>(data, "item button")}) {
    if (!broken.empty()) return broken;
  }
  return "";
}

}  // namespace morvik::testing
