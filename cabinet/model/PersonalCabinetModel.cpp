/*
 * Decodes and encodes the cabinet document and a list section's answer through keyed readers and
 * writers. Decoding reads the required list first and then the optional look. Failures are
 * recorded on the reader, and its result call turns the finished value into either the model or
 * the error. Encoding mirrors decoding: required fields are always written, the look only when it
 * is set.
 */
#include "cabinet/model/PersonalCabinetModel.h"

#include <optional>
#include <utility>

#include "platform/foundation/json/KeyedReader.h"
#include "platform/foundation/json/KeyedWriter.h"

namespace morvik {

platform::Result<PersonalCabinetModel, platform::DecodingError> PersonalCabinetModel::decode(
    const platform::Decoder& decoder) {
  platform::KeyedReader reader(decoder);
  PersonalCabinetModel model;
  model.sections = reader.required<PCWidgetList>("sections");
  // An absent "property" leaves the look null. A present one is decoded at its own child path, so
  // a fault inside it is reported under "property".
  if (std::optional<platform::Json> property = reader.optional<platform::Json>("property")) {
    auto preferences = MVKUIPreferences::decode(decoder.child("property", *property));
    if (!preferences) {
      // The failure is recorded rather than returned here, so the reader's result at the end
      // decides the outcome for the whole document.
      reader.fail(std::move(preferences).error());
    } else {
      model.property = std::move(preferences).value();
    }
  }
  return std::move(reader).result(std::move(model));
}

platform::Json PersonalCabinetModel::encode(platform::Encoder& encoder) const {
  platform::KeyedWriter writer(encoder);
  writer.set("sections", sections);
  // A null look writes no "property" key, so decoding the output gives back a null look.
  if (property) writer.set("property", *property);
  return std::move(writer).json();
}

platform::Result<PCListSectionResponse, platform::DecodingError> PCListSectionResponse::decode(
    const platform::Decoder& decoder) {
  platform::KeyedReader reader(decoder);
  PCListSectionResponse response{.widgets = reader.required<PCWidgetList>("widgets")};
  return std::move(reader).result(std::move(response));
}

platform::Json PCListSectionResponse::encode(platform::Encoder& encoder) const {
  platform::KeyedWriter writer(encoder);
  writer.set("widgets", widgets);
  return std::move(writer).json();
}

}  // namespace morvik
