#pragma once

#include <optional>
#include <string>
#include <variant>

#include "analytics/parameters/AnalyticsParamsMakerProtocol.h"
#include "cabinet/model/PCClickModel.h"

namespace morvik {

enum class CabinetEventAction { show, click, hide, close };
enum class CabinetEventWidget { userInfo, phoneBlock };

// The element of a widget an event is about: the avatar, the phone, or a
// text of the widget's own.
struct CabinetEventElement {
  static CabinetEventElement avatar() { return CabinetEventElement{"avatar"}; }
  static CabinetEventElement phone() { return CabinetEventElement{"phone"}; }
  static CabinetEventElement custom(std::string text) { return CabinetEventElement{std::move(text)}; }

  std::string text;
};

// The parameters of a cabinet widget's event: always the seven keys
// "event_type", "widget_content", "widget_count", "widget_number",
// "widget_title", "widget_name" and "value", each without a value when its
// argument is none (entries without a value are dropped when sent).
AnalyticsKeyedParameters makeCabinetEventParams(std::optional<CabinetEventAction> action,
                                                std::optional<CabinetEventWidget> widget, std::optional<int> count,
                                                std::optional<int> number, std::optional<std::string> title,
                                                std::optional<CabinetEventElement> element,
                                                std::optional<std::string> value);

// What a tap opens, as a widget's click event reports it ("value"): the
// "Empty click" text for no click, else the first present of the native link,
// the single sign-on's web link, the deep link and the browser link, else "".
std::string clickTargetText(const std::optional<PCClickModel>& click);

}  // namespace morvik
