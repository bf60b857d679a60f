/*
 * Decodes, encodes, tests and merges the payload records of the cabinet widgets. Each decode reads
 * every key through one KeyedReader and hands the built record to result, which yields the record
 * or the reader's failure. The emptiness tests and update methods rely on two local helpers: one
 * treats a present but empty list as nothing to show, and the other replaces a field only when the
 * loaded copy has it.
 */
#include "cabinet/model/PCWidgetPayloads.h"

#include <utility>

#include "cabinet/model/PCUniversalWidgetModel.h"
#include "platform/foundation/json/KeyedReader.h"
#include "platform/foundation/json/KeyedWriter.h"

namespace morvik {
namespace {

using platform::DecodingError;
using platform::Encoder;
using platform::Json;
using platform::KeyedReader;
using platform::KeyedWriter;
using platform::Result;

// Only a present value is copied, so update never clears a field, but a present empty string or
// list still overwrites.
template <typename T>
void replaceIfPresent(std::optional<T>& field, const std::optional<T>& loaded) {
  if (loaded) field = loaded;
}

// Present and holding at least one element; an empty list counts the same as an absent one.
template <typename T>
bool isNonEmptyList(const std::optional<std::vector<T>>& list) {
  return list && !list->empty();
}

}  // namespace

Result<PCNoScrollSectionModel, DecodingError> PCNoScrollSectionModel::decode(const platform::Decoder& decoder) {
  KeyedReader reader(decoder);
  // A failing widget list fails this section, and the envelope then treats the section's data as
  // absent.
  PCNoScrollSectionModel model{.title = reader.optional<std::string>("title"),
                               .divider = reader.optional<std::string>("divider"),
                               .widgets = reader.optional<PCWidgetList>("widgets")};
  return std::move(reader).result(std::move(model));
}

// Absent fields are left out rather than written as null.
Json PCNoScrollSectionModel::encode(Encoder& encoder) const {
  KeyedWriter writer(encoder);
  writer.setIfPresent("title", title);
  writer.setIfPresent("divider", divider);
  writer.setIfPresent("widgets", widgets);
  return std::move(writer).json();
}

// Only the title counts: a hotkey with an icon and a click but no title is empty.
bool PCHotkeyModel::isEmpty() const { return !isNonEmpty(title); }

// An absent loaded record leaves the receiver unchanged; for example, a loaded {title:"", icon
// absent} blanks the title, making isEmpty true, and keeps the old icon.
void PCHotkeyModel::update(const std::optional<PCHotkeyModel>& loaded) {
  if (!loaded) return;
  replaceIfPresent(title, loaded->title);
  replaceIfPresent(icon, loaded->icon);
  replaceIfPresent(click, loaded->click);
}

Result<PCHotkeyModel, DecodingError> PCHotkeyModel::decode(const platform::Decoder& decoder) {
  KeyedReader reader(decoder);
  // An invalid click, one with no usable target, fails the whole hotkey, and the envelope then
  // drops it as absent data.
  PCHotkeyModel model{.title = reader.optional<std::string>("title"),
                      .icon = reader.optional<std::string>("icon"),
                      .click = reader.optional<PCClickModel>("click")};
  return std::move(reader).result(std::move(model));
}

Json PCHotkeyModel::encode(Encoder& encoder) const {
  KeyedWriter writer(encoder);
  writer.setIfPresent("title", title);
  writer.setIfPresent("icon", icon);
  writer.setIfPresent("click", click);
  return std::move(writer).json();
}

// Nested widgets count only when the list has at least one element, whatever those widgets hold.
bool PCUserInfoModel::isEmpty() const {
  return !isNonEmpty(title) && !isNonEmpty(icon) && !isNonEmpty(initials) && !isNonEmpty(value) &&
         !isNonEmptyList(widgets);
}

// Every field is merged, including the badge, clicks and widgets; a present widgets list replaces
// the old one whole rather than combining elements.
void PCUserInfoModel::update(const std::optional<PCUserInfoModel>& loaded) {
  if (!loaded) return;
  replaceIfPresent(title, loaded->title);
  replaceIfPresent(badge, loaded->badge);
  replaceIfPresent(icon, loaded->icon);
  // A decoded loaded record has iconSize only when it was sent, so otherwise the receiver's size
  // survives (90 if the receiver was built without values).
  replaceIfPresent(iconSize, loaded->iconSize);
  replaceIfPresent(iconClick, loaded->iconClick);
  replaceIfPresent(initials, loaded->initials);
  replaceIfPresent(value, loaded->value);
  replaceIfPresent(click, loaded->click);
  replaceIfPresent(widgets, loaded->widgets);
}

Result<PCUserInfoModel, DecodingError> PCUserInfoModel::decode(const platform::Decoder& decoder) {
  KeyedReader reader(decoder);
  // Decoded, an unsent iconSize is absent, because the designated initializer replaces the default
  // 90.
  PCUserInfoModel model{.title = reader.optional<std::string>("title"),
                        .badge = reader.optional<std::string>("badge"),
                        .icon = reader.optional<std::string>("icon"),
                        .iconSize = reader.optional<double>("iconSize"),
                        .iconClick = reader.optional<PCClickModel>("iconClick"),
                        .initials = reader.optional<std::string>("initials"),
                        .value = reader.optional<std::string>("value"),
                        .click = reader.optional<PCClickModel>("click"),
                        .widgets = reader.optional<PCWidgetList>("widgets")};
  return std::move(reader).result(std::move(model));
}

Json PCUserInfoModel::encode(Encoder& encoder) const {
  KeyedWriter writer(encoder);
  writer.setIfPresent("title", title);
  writer.setIfPresent("badge", badge);
  writer.setIfPresent("icon", icon);
  writer.setIfPresent("iconSize", iconSize);
  writer.setIfPresent("iconClick", iconClick);
  writer.setIfPresent("initials", initials);
  writer.setIfPresent("value", value);
  writer.setIfPresent("click", click);
  writer.setIfPresent("widgets", widgets);
  return std::move(writer).json();
}

// Logos, value, currency and click alone do not make a card worth showing.
bool PCInfoCardModel::isEmpty() const { return !isNonEmpty(title) && !isNonEmpty(description); }

// Logos is replaced as one list, never merged by element; widgetName follows the same rule as the
// texts.
void PCInfoCardModel::update(const std::optional<PCInfoCardModel>& loaded) {
  if (!loaded) return;
  replaceIfPresent(title, loaded->title);
  replaceIfPresent(titleIcon, loaded->titleIcon);
  replaceIfPresent(description, loaded->description);
  replaceIfPresent(logos, loaded->logos);
  replaceIfPresent(value, loaded->value);
  replaceIfPresent(currency, loaded->currency);
  replaceIfPresent(click, loaded->click);
  replaceIfPresent(widgetName, loaded->widgetName);
}

Result<PCInfoCardModel, DecodingError> PCInfoCardModel::decode(const platform::Decoder& decoder) {
  KeyedReader reader(decoder);
  PCInfoCardModel model{.title = reader.optional<std::string>("title"),
                        .titleIcon = reader.optional<std::string>("titleIcon"),
                        .description = reader.optional<std::string>("description"),
                        .logos = reader.optional<std::vector<std::string>>("logos"),
                        .value = reader.optional<std::string>("value"),
                        .currency = reader.optional<std::string>("currency"),
                        .click = reader.optional<PCClickModel>("click"),
                        .widgetName = reader.optional<std::string>("widgetName")};
  return std::move(reader).result(std::move(model));
}

Json PCInfoCardModel::encode(Encoder& encoder) const {
  KeyedWriter writer(encoder);
  writer.setIfPresent("title", title);
  writer.setIfPresent("titleIcon", titleIcon);
  writer.setIfPresent("description", description);
  writer.setIfPresent("logos", logos);
  writer.setIfPresent("value", value);
  writer.setIfPresent("currency", currency);
  writer.setIfPresent("click", click);
  writer.setIfPresent("widgetName", widgetName);
  return std::move(writer).json();
}

// Only the number text counts; the required click does not stop the block from being empty.
bool PCPhoneBlockModel::isEmpty() const { return !isNonEmpty(value); }

// Unlike decode, update accepts a loaded record without a click and then keeps the receiver's
// click.
void PCPhoneBlockModel::update(const std::optional<PCPhoneBlockModel>& loaded) {
  if (!loaded) return;
  replaceIfPresent(value, loaded->value);
  replaceIfPresent(icon, loaded->icon);
  replaceIfPresent(click, loaded->click);
}

Result<PCPhoneBlockModel, DecodingError> PCPhoneBlockModel::decode(const platform::Decoder& decoder) {
  KeyedReader reader(decoder);
  // A missing or invalid click fails the block, and the envelope then substitutes an empty block
  // rather than dropping it.
  PCPhoneBlockModel model{.value = reader.optional<std::string>("value"),
                          .icon = reader.optional<std::string>("icon"),
                          .click = reader.required<PCClickModel>("click")};
  return std::move(reader).result(std::move(model));
}

Json PCPhoneBlockModel::encode(Encoder& encoder) const {
  KeyedWriter writer(encoder);
  writer.setIfPresent("value", value);
  writer.setIfPresent("icon", icon);
  writer.setIfPresent("click", click);
  return std::move(writer).json();
}

// Only the title counts, as for a hotkey.
bool PCItemDataButtonModel::isEmpty() const { return !isNonEmpty(title); }

void PCItemDataButtonModel::update(const std::optional<PCItemDataButtonModel>& loaded) {
  if (!loaded) return;
  replaceIfPresent(title, loaded->title);
  replaceIfPresent(iconUrlString, loaded->iconUrlString);
  replaceIfPresent(click, loaded->click);
}

Result<PCItemDataButtonModel, DecodingError> PCItemDataButtonModel::decode(const platform::Decoder& decoder) {
  KeyedReader reader(decoder);
  PCItemDataButtonModel model{.title = reader.optional<std::string>("title"),
                              .iconUrlString = reader.optional<std::string>("icon"),
                              .click = reader.optional<PCClickModel>("click")};
  return std::move(reader).result(std::move(model));
}

Json PCItemDataButtonModel::encode(Encoder& encoder) const {
  KeyedWriter writer(encoder);
  writer.setIfPresent("title", title);
  writer.setIfPresent("icon", iconUrlString);
  writer.setIfPresent("click", click);
  return std::move(writer).json();
}

// Only a non-empty widget list counts; a title and an icon alone leave the section empty.
bool PCListSectionModel::isEmpty() const { return !isNonEmptyList(widgets); }

// There is no update method here, so a list section is never merged with a loaded copy.
Result<PCListSectionModel, DecodingError> PCListSectionModel::decode(const platform::Decoder& decoder) {
  KeyedReader reader(decoder);
  // A failing widget list fails the section, and the envelope replaces it with an empty section
  // that isEmpty reports as empty.
  PCListSectionModel model{.title = reader.optional<std::string>("title"),
                           .iconUrlString = reader.optional<std::string>("icon"),
                           .widgets = reader.optional<PCWidgetList>("widgets")};
  return std::move(reader).result(std::move(model));
}

Json PCListSectionModel::encode(Encoder& encoder) const {
  KeyedWriter writer(encoder);
  writer.setIfPresent("title", title);
  writer.setIfPresent("icon", iconUrlString);
  writer.setIfPresent("widgets", widgets);
  return std::move(writer).json();
}

}  // namespace morvik
