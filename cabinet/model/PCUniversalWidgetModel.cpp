#include "cabinet/model/PCUniversalWidgetModel.h"

#include <utility>

#include "platform/foundation/json/KeyedReader.h"

namespace morvik {
namespace {

// The payload of the type from "data"; on failure, absent or the
// substitute record the type takes.
template <typename Record>
std::optional<PCWidgetDataType> payload(const platform::KeyedReader& reader, bool substituteOnFailure) {
  if (std::optional<Record> record = reader.valueOrAbsent<Record>("data")) return PCWidgetDataType(std::move(*record));
  if (substituteOnFailure) return PCWidgetDataType(Record{});
  return std::nullopt;
}

std::optional<PCWidgetDataType> payload(const platform::KeyedReader& reader, PCWidgetType type) {
  switch (type) {
    case PCWidgetType::noScrollSection: return payload<PCNoScrollSectionModel>(reader, false);
    case PCWidgetType::hotkey: return payload<PCHotkeyModel>(reader, false);
    case PCWidgetType::userInfo: return payload<PCUserInfoModel>(reader, true);
    case PCWidgetType::infoCard: return payload<PCInfoCardModel>(reader, true);
    case PCWidgetType::phoneBlock: return payload<PCPhoneBlockModel>(reader, true);
    case PCWidgetType::itemDataButton: return payload<PCItemDataButtonModel>(reader, true);
    case PCWidgetType::listSection: return payload<PCListSectionModel>(reader, true);
  }
  return std::nullopt;
}

}  // namespace

platform::Result<PCUniversalWidgetModel, platform::DecodingError> PCUniversalWidgetModel::decode(
    const platform::Decoder& decoder) {
  platform::KeyedReader reader(decoder);
  PCUniversalWidgetModel model;
  model.load = reader.valueOrAbsent<std::string>("load");
  model.type = reader.required<PCWidgetType>("type");
  if (!reader.failure()) model.data = payload(reader, model.type);
  return std::move(reader).result(std::move(model));
}

}  // namespace morvik
