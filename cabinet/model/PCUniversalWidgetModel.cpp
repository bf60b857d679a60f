/*
 * Decodes a widget envelope in two steps: first the "load" and "type" keys, then, only when those
 * succeeded, the "data" payload as the record that matches the type. Encoding writes the payload
 * back through whichever record the variant holds.
 */
#include "cabinet/model/PCUniversalWidgetModel.h"

#include <utility>
#include <variant>

#include "platform/foundation/json/KeyedReader.h"
#include "platform/foundation/json/KeyedWriter.h"

namespace morvik {
namespace {

// The payload of the type from "data"; on failure, absent or the
// substitute record the type takes.
template <typename Record>
std::optional<PCWidgetDataType> payload(const platform::KeyedReader& reader, bool substituteOnFailure) {
  if (std::optional<Record> record = reader.valueOrAbsent<Record>("data")) return PCWidgetDataType(std::move(*record));
  // Record{} takes the struct's defaults, so a substituted user header gets icon size 90 and every
  // other field absent.
  if (substituteOnFailure) return PCWidgetDataType(Record{});
  return std::nullopt;
}

std::optional<PCWidgetDataType> payload(const platform::KeyedReader& reader, PCWidgetType type) {
  // Containers and hotkeys get no substitute; the other kinds stand in with a record built without
  // values, which their isEmpty reports as empty.
  switch (type) {
    case PCWidgetType::noScrollSection:
      return payload<PCNoScrollSectionModel>(reader, false);
    case PCWidgetType::hotkey:
      return payload<PCHotkeyModel>(reader, false);
    case PCWidgetType::userInfo:
      return payload<PCUserInfoModel>(reader, true);
    case PCWidgetType::infoCard:
      return payload<PCInfoCardModel>(reader, true);
    case PCWidgetType::phoneBlock:
      return payload<PCPhoneBlockModel>(reader, true);
    case PCWidgetType::itemDataButton:
      return payload<PCItemDataButtonModel>(reader, true);
    case PCWidgetType::listSection:
      return payload<PCListSectionModel>(reader, true);
  }
  // Reached only if type holds a value outside the listed cases.
  return std::nullopt;
}

}  // namespace

platform::Result<PCUniversalWidgetModel, platform::DecodingError> PCUniversalWidgetModel::decode(
    const platform::Decoder& decoder) {
  platform::KeyedReader reader(decoder);
  PCUniversalWidgetModel model;
  model.load = reader.valueOrAbsent<std::string>("load");
  model.type = reader.required<PCWidgetType>("type");
  // Skipped after a failure so that no payload is read for a type that never decoded.
  if (!reader.failure()) model.data = payload(reader, model.type);
  return std::move(reader).result(std::move(model));
}

platform::Json PCUniversalWidgetModel::encode(platform::Encoder& encoder) const {
  platform::KeyedWriter writer(encoder);
  writer.set("type", type);
  writer.set("load", load);
  if (data) {
    // std::visit encodes the held record bare, with no tag of its own, because "type" already
    // names the kind.
    writer.set("data", std::visit([&encoder](const auto& record) { return encoder.encode(record); }, *data));
  }
  return std::move(writer).json();
}

}  // namespace morvik
