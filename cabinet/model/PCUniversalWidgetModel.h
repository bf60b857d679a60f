#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "cabinet/model/PCWidgetPayloads.h"
#include "platform/foundation/json/StringEnum.h"

namespace morvik {

// The widget kinds, coded as their raw values (compared exactly).
enum class PCWidgetType { noScrollSection, hotkey, userInfo, infoCard, phoneBlock, itemDataButton, listSection };

constexpr std::array<platform::StringEnumCase<PCWidgetType>, 7> stringEnumCases(PCWidgetType) {
  return {{{PCWidgetType::noScrollSection, "NoScrollSection"},
           {PCWidgetType::hotkey, "Hotkey"},
           {PCWidgetType::userInfo, "UserInfo"},
           {PCWidgetType::infoCard, "InfoCard"},
           {PCWidgetType::phoneBlock, "PhoneBlock"},
           {PCWidgetType::itemDataButton, "ItemDataButton"},
           {PCWidgetType::listSection, "ListSection"}}};
}

// A widget's payload: the record of its kind, in the order of the kinds.
using PCWidgetDataType = std::variant<PCNoScrollSectionModel, PCHotkeyModel, PCUserInfoModel, PCInfoCardModel,
                                      PCPhoneBlockModel, PCItemDataButtonModel, PCListSectionModel>;

// One section of a cabinet document, or one widget nested in a section.
//
// Decoding is tolerant: a "load" that is not a string is absent; a "data"
// that is missing, null or fails as the record of the type is absent for a
// no-scroll section and a hotkey, and the kind's record built without values
// for the others. Only a value that is not an object or a missing, null or
// unknown "type" fails the element.
//
// Encoding writes "type", "load" (null when absent) and, only when present,
// "data" as the bare payload record.
struct PCUniversalWidgetModel {
  // Present (even empty): the widget loads its own payload from it.
  std::optional<std::string> load;
  PCWidgetType type = PCWidgetType::hotkey;
  std::optional<PCWidgetDataType> data;

  static platform::Result<PCUniversalWidgetModel, platform::DecodingError> decode(const platform::Decoder& decoder);
  platform::Json encode(platform::Encoder& encoder) const;

  friend bool operator==(const PCUniversalWidgetModel&, const PCUniversalWidgetModel&) = default;
};

}  // namespace morvik
