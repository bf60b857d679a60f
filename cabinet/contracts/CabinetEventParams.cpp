/*
 * Turns a cabinet widget's event arguments into analytics parameters and names what a tap opens.
 * Each enum value becomes a fixed lowercase word and each integer its decimal text. Every optional
 * argument passes through textOf, so an absent argument keeps its key here with no value instead
 * of losing it.
 */
#include "cabinet/contracts/CabinetEventParams.h"

#include <utility>

#include "core/resources/StringTable.h"

namespace morvik {
namespace {

std::string text(CabinetEventAction action) {
  switch (action) {
    case CabinetEventAction::show:
      return "show";
    case CabinetEventAction::click:
      return "click";
    case CabinetEventAction::hide:
      return "hide";
    case CabinetEventAction::close:
      return "close";
  }
  // Every enumerator returns inside the switch; this line only gives the function a result for any
  // other value, the empty string.
  return {};
}

std::string text(CabinetEventWidget widget) {
  switch (widget) {
    case CabinetEventWidget::userInfo:
      return "userInfo";
    case CabinetEventWidget::phoneBlock:
      return "phoneBlock";
  }
  return {};
}

// Calls convert only on a present argument, so the lambdas below never see an empty optional: a
// count of 3 gives "3", no count gives nullopt.
template <typename T, typename Convert>
std::optional<std::string> textOf(const std::optional<T>& argument, Convert convert) {
  if (!argument) return std::nullopt;
  return convert(*argument);
}

}  // namespace

AnalyticsKeyedParameters makeCabinetEventParams(std::optional<CabinetEventAction> action,
                                                std::optional<CabinetEventWidget> widget, std::optional<int> count,
                                                std::optional<int> number, std::optional<std::string> title,
                                                std::optional<CabinetEventElement> element,
                                                std::optional<std::string> value) {
  // Shared by count and number, with no padding or grouping: 0 gives "0", -1 gives "-1", 1200
  // gives "1200".
  const auto decimal = [](int integer) { return std::to_string(integer); };
  // Title and value are already text and move through unchanged; the element contributes only its
  // text.
  return {
      {AnalyticsEventParamKey::eventSubtype, textOf(action, [](CabinetEventAction a) { return text(a); })},
      {AnalyticsEventParamKey::widgetContent, textOf(widget, [](CabinetEventWidget w) { return text(w); })},
      {AnalyticsEventParamKey::widgetCount, textOf(count, decimal)},
      {AnalyticsEventParamKey::widgetNumber, textOf(number, decimal)},
      {AnalyticsEventParamKey::widgetTitle, std::move(title)},
      {AnalyticsEventParamKey::widgetName, textOf(element, [](const CabinetEventElement& e) { return e.text; })},
      {AnalyticsEventParamKey::value, std::move(value)},
  };
}

// The checks run in this order, so a click with both a native link and a browser link reports the
// native one. The sign-on counts only when it has a web link; otherwise the check falls through to
// the deep link.
std::string clickTargetText(const std::optional<PCClickModel>& click) {
  if (!click) return StringTable::text(StringTable::Plain::errorsKyvEmptyClick);
  if (click->nativeUrl) return *click->nativeUrl;
  if (click->sso && click->sso->webLink) return *click->sso->webLink;
  if (click->deeplinkUrl) return *click->deeplinkUrl;
  if (click->browserUrl) return *click->browserUrl;
  return {};
}

}  // namespace morvik
