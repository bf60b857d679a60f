#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "cabinet/contracts/PersonalCabinetViewDelegate.h"
#include "cabinet/model/PCUniversalWidgetModel.h"
#include "cabinet/widgets/PCHotkeyButton.h"
#include "platform/uikit/image/UIImageView.h"

namespace morvik {

// Turns the widgets nested in a cabinet section into widget views. A widget
// without a payload, of a section's kind, or empty without a load link gives
// no view; the others get their view, each with a network service of its own,
// the host as delegate and `cleanupDelegate` as cleanup target (an info card
// gets its cleanup target from the row that shows it). A hotkey's number and
// count follow the list it came from, not the views built. At most `maximum`
// views are built: a widget that would not be shown is not made, so it
// neither loads nor reports being shown. Main thread only.
std::vector<std::shared_ptr<platform::UIView>> buildWidgetViews(
    const std::optional<PCWidgetList>& widgets, const std::shared_ptr<PersonalCabinetViewDelegate>& delegate,
    const std::shared_ptr<PersonalCabinetWidgetCleanupProtocol>& cleanupDelegate,
    std::size_t maximum = std::numeric_limits<std::size_t>::max());

// The view of the widget at `index` of `widgets`, or none.
std::shared_ptr<platform::UIView> buildWidgetView(
    int index, const PCUniversalWidgetModel& widget, const std::shared_ptr<PersonalCabinetViewDelegate>& delegate,
    const std::optional<PCWidgetList>& widgets,
    const std::shared_ptr<PersonalCabinetWidgetCleanupProtocol>& cleanupDelegate);

// The hotkey buttons among the views of `widgets`: a user header's hotkey row.
std::vector<std::shared_ptr<PCHotkeyButton>> buildHotkeyButtons(
    const std::optional<PCWidgetList>& widgets, const std::shared_ptr<PersonalCabinetViewDelegate>& delegate,
    const std::shared_ptr<PersonalCabinetWidgetCleanupProtocol>& cleanupDelegate);

// A new network service over a new client and settings store: each widget
// view and cell that loads has its own.
std::shared_ptr<NetworkServiceProtocol> makeWidgetNetworkService();

// The user header's disclosure mark: the bold right-chevron symbol as a
// template in the theme colour (no image when the symbol is missing).
std::shared_ptr<platform::UIImageView> makeChevronSymbolImageView();

}  // namespace morvik
