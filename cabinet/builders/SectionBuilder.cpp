/*
 * Turns one top-level section into its cabinet cell by the kind its payload holds: a no-scroll
 * row, user info, a phone block or a list. A payload that is empty still gives a cell when the
 * section has a load link. Each such cell gets a new network service from
 * makeWidgetNetworkService. The cell's reuse identifier is the raw string of the section's type.
 */
#include "cabinet/builders/SectionBuilder.h"

#include <string>
#include <variant>

#include "cabinet/builders/WidgetBuilders.h"
#include "cabinet/cells/PCListSectionCell.h"
#include "cabinet/cells/PCNoScrollSectionCell.h"
#include "cabinet/cells/PCPhoneBlockCell.h"
#include "cabinet/cells/PCUserInfoCell.h"
#include "platform/foundation/json/StringEnum.h"

namespace morvik {

std::shared_ptr<platform::UITableViewCell> buildSectionCell(const PCUniversalWidgetModel& section,
                                                            const std::shared_ptr<PersonalCabinetViewDelegate>& delegate) {
  if (!section.data) return nullptr;
  const std::string identifier(platform::stringEnumRawValue(section.type));
  const bool hasLoad = section.load.has_value();
  if (const auto* row = std::get_if<PCNoScrollSectionModel>(&*section.data)) {
    // Widgets are built with no cleanup delegate and capped at kShownWidgets views. If no widget
    // gives a view, there is no cell, even with a load link.
    auto views = buildWidgetViews(row->widgets, delegate, nullptr, PCNoScrollSectionCell::kShownWidgets);
    if (views.empty()) return nullptr;
    return platform::make<PCNoScrollSectionCell>(std::move(views), identifier, delegate);
  }
  if (const auto* user = std::get_if<PCUserInfoModel>(&*section.data)) {
    if (user->isEmpty() && !hasLoad) return nullptr;
    return platform::make<PCUserInfoCell>(section.load, *user, delegate, makeWidgetNetworkService(), identifier);
  }
  if (const auto* phone = std::get_if<PCPhoneBlockModel>(&*section.data)) {
    if (phone->isEmpty() && !hasLoad) return nullptr;
    return platform::make<PCPhoneBlockCell>(section.load, *phone, delegate, makeWidgetNetworkService(), identifier);
  }
  if (const auto* list = std::get_if<PCListSectionModel>(&*section.data)) {
    if (list->isEmpty() && !hasLoad) return nullptr;
    // The list's own widget views are built here, with no cleanup delegate, and handed to the cell
    // together with its load link.
    return platform::make<PCListSectionCell>(*list, section.load, buildWidgetViews(list->widgets, delegate, nullptr),
                                             identifier, makeWidgetNetworkService(), delegate);
  }
  // Hotkeys, info cards and list rows belong inside a section.
  return nullptr;
}

}  // namespace morvik
