#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cabinet/model/PCClickModel.h"
#include "platform/foundation/json/Decoder.h"
#include "platform/foundation/json/DecodingError.h"
#include "platform/foundation/json/Encoder.h"
#include "platform/foundation/json/Json.h"
#include "platform/swift/Result.h"

namespace morvik {

struct PCUniversalWidgetModel;
using PCWidgetList = std::vector<PCUniversalWidgetModel>;

// The payload records of the cabinet's widget kinds. Every field is optional;
// a wrongly typed field or a failing nested click or widget list fails the
// whole record (the envelope decides what that means). `isEmpty` says the
// record has nothing to show; `update` folds a loaded record in: each field
// present in it (empty included) replaces the receiver's, absent ones keep it.
// Each encodes under the keys it decodes from, present fields only.

// A row of widgets that does not scroll; shown by the views its widgets yield.
struct PCNoScrollSectionModel {
  std::optional<std::string> title;
  std::optional<std::string> divider;
  std::optional<PCWidgetList> widgets;

  static platform::Result<PCNoScrollSectionModel, platform::DecodingError> decode(const platform::Decoder& decoder);
  platform::Json encode(platform::Encoder& encoder) const;

  friend bool operator==(const PCNoScrollSectionModel&, const PCNoScrollSectionModel&) = default;
};

struct PCHotkeyModel {
  std::optional<std::string> title;
  std::optional<std::string> icon;
  std::optional<PCClickModel> click;

  bool isEmpty() const;
  void update(const std::optional<PCHotkeyModel>& loaded);
  static platform::Result<PCHotkeyModel, platform::DecodingError> decode(const platform::Decoder& decoder);
  platform::Json encode(platform::Encoder& encoder) const;

  friend bool operator==(const PCHotkeyModel&, const PCHotkeyModel&) = default;
};

// The user header. Built without values its icon size is 90; decoded, it is
// what was sent.
struct PCUserInfoModel {
  static constexpr double kDefaultIconSize = 90.0;

  std::optional<std::string> title;
  std::optional<std::string> badge;
  std::optional<std::string> icon;
  std::optional<double> iconSize = kDefaultIconSize;
  std::optional<PCClickModel> iconClick;
  std::optional<std::string> initials;
  std::optional<std::string> value;
  std::optional<PCClickModel> click;
  std::optional<PCWidgetList> widgets;

  // The badge, icon size and clicks do not count.
  bool isEmpty() const;
  void update(const std::optional<PCUserInfoModel>& loaded);
  static platform::Result<PCUserInfoModel, platform::DecodingError> decode(const platform::Decoder& decoder);
  platform::Json encode(platform::Encoder& encoder) const;

  friend bool operator==(const PCUserInfoModel&, const PCUserInfoModel&) = default;
};

struct PCInfoCardModel {
  std::optional<std::string> title;
  std::optional<std::string> titleIcon;
  std::optional<std::string> description;
  std::optional<std::vector<std::string>> logos;
  std::optional<std::string> value;
  std::optional<std::string> currency;
  std::optional<PCClickModel> click;
  std::optional<std::string> widgetName;

  // Empty without a title and a description.
  bool isEmpty() const;
  void update(const std::optional<PCInfoCardModel>& loaded);
  static platform::Result<PCInfoCardModel, platform::DecodingError> decode(const platform::Decoder& decoder);
  platform::Json encode(platform::Encoder& encoder) const;

  friend bool operator==(const PCInfoCardModel&, const PCInfoCardModel&) = default;
};

// Decoded, it always has a valid click ("click" is required).
struct PCPhoneBlockModel {
  std::optional<std::string> value;
  std::optional<std::string> icon;
  std::optional<PCClickModel> click;

  bool isEmpty() const;
  void update(const std::optional<PCPhoneBlockModel>& loaded);
  static platform::Result<PCPhoneBlockModel, platform::DecodingError> decode(const platform::Decoder& decoder);
  platform::Json encode(platform::Encoder& encoder) const;

  friend bool operator==(const PCPhoneBlockModel&, const PCPhoneBlockModel&) = default;
};

// A row of a list section; its icon link comes under the key "icon".
struct PCItemDataButtonModel {
  std::optional<std::string> title;
  std::optional<std::string> iconUrlString;
  std::optional<PCClickModel> click;

  bool isEmpty() const;
  void update(const std::optional<PCItemDataButtonModel>& loaded);
  static platform::Result<PCItemDataButtonModel, platform::DecodingError> decode(const platform::Decoder& decoder);
  platform::Json encode(platform::Encoder& encoder) const;

  friend bool operator==(const PCItemDataButtonModel&, const PCItemDataButtonModel&) = default;
};

// A titled list of rows; its header icon link comes under the key "icon".
struct PCListSectionModel {
  std::optional<std::string> title;
  std::optional<std::string> iconUrlString;
  std::optional<PCWidgetList> widgets;

  bool isEmpty() const;
  static platform::Result<PCListSectionModel, platform::DecodingError> decode(const platform::Decoder& decoder);
  platform::Json encode(platform::Encoder& encoder) const;

  friend bool operator==(const PCListSectionModel&, const PCListSectionModel&) = default;
};

}  // namespace morvik
