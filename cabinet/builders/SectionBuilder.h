#pragma once

#include <memory>

#include "cabinet/contracts/PersonalCabinetViewDelegate.h"
#include "cabinet/model/PCUniversalWidgetModel.h"
#include "core/network/NetworkServiceMaker.h"
#include "platform/uikit/lists/UITableViewCell.h"

namespace morvik {

// The cabinet cell of one top-level section, or none: a section without a
// payload, one of a widget's kind, one with nothing to show and no load link
// (a no-scroll section shows only when its widgets give a view, whatever its
// link), get none. Each cell and widget that loads gets a network service of
// its own from `makeNetworkService`, and `delegate` as its host; a cell's
// reuse identifier is the section's type. Main thread only.
std::shared_ptr<platform::UITableViewCell> buildSectionCell(
    const PCUniversalWidgetModel& section, const std::shared_ptr<PersonalCabinetViewDelegate>& delegate,
    const NetworkServiceMaker& makeNetworkService);

}  // namespace morvik
