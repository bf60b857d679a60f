/*
 * Builds the views of a widget list. buildWidgetView turns each widget into a hotkey button, an
 * item row button or an info card by its payload's kind, or into nothing. buildWidgetViews keeps
 * the views that were made, up to a maximum. Every made view gets its own network service, built
 * anew, so no two widgets share one. buildHotkeyButtons narrows that same list to its hotkeys.
 */
#include "cabinet/builders/WidgetBuilders.h"

#include <variant>

#include "cabinet/widgets/PCInfoCardButton.h"
#include "cabinet/widgets/PCItemDataButton.h"
#include "core/appearance/Palette.h"
#include "core/network/NetworkService.h"
#include "core/resources/StringTable.h"
#include "core/settings/StaticStorageService.h"

namespace morvik {

// Each call makes a new service from the default user-defaults service, a fresh static storage and
// a new client.
std::shared_ptr<NetworkServiceProtocol> makeWidgetNetworkService() {
  return std::make_shared<NetworkService>(NetworkService::makeDefaultUserDefaultsService(),
                                          std::make_shared<StaticStorageService>(), NetworkClient::make());
}

std::vector<std::shared_ptr<platform::UIView>> buildWidgetViews(
    const std::optional<PCWidgetList>& widgets, const std::shared_ptr<PersonalCabinetViewDelegate>& delegate,
    const std::shared_ptr<PersonalCabinetWidgetCleanupProtocol>& cleanupDelegate, std::size_t maximum) {
  std::vector<std::shared_ptr<platform::UIView>> views;
  if (!widgets) return views;
  // The cap counts views made, not widgets read. With maximum 3 and widgets [empty, a, b, c, d],
  // the empty one is skipped and a, b, c are kept. Each index passed on is the widget's place in
  // the full list.
  for (std::size_t index = 0; index < widgets->size() && views.size() < maximum; ++index) {
    if (auto view = buildWidgetView(static_cast<int>(index), (*widgets)[index], delegate, widgets, cleanupDelegate)) {
      views.push_back(std::move(view));
    }
  }
  return views;
}

std::shared_ptr<platform::UIView> buildWidgetView(
    int index, const PCUniversalWidgetModel& widget, const std::shared_ptr<PersonalCabinetViewDelegate>& delegate,
    const std::optional<PCWidgetList>& widgets,
    const std::shared_ptr<PersonalCabinetWidgetCleanupProtocol>& cleanupDelegate) {
  if (!widget.data) return nullptr;
  const bool hasLoad = widget.load.has_value();
  if (const auto* hotkey = std::get_if<PCHotkeyModel>(&*widget.data)) {
    if (hotkey->isEmpty() && !hasLoad) return nullptr;
    // The button gets the list's length and a 1-based position. The third of five widgets gets 5
    // and 3, and widgets that gave no view still count.
    const int totalNumber = widgets ? static_cast<int>(widgets->size()) : 0;
    return platform::make<PCHotkeyButton>(*hotkey, totalNumber, index + 1, widget.load, makeWidgetNetworkService(),
                                          delegate, cleanupDelegate);
  }
  if (const auto* row = std::get_if<PCItemDataButtonModel>(&*widget.data)) {
    if (row->isEmpty() && !hasLoad) return nullptr;
    return platform::make<PCItemDataButton>(*row, widget.load, makeWidgetNetworkService(), delegate, cleanupDelegate);
  }
  if (const auto* card = std::get_if<PCInfoCardModel>(&*widget.data)) {
    if (card->isEmpty() && !hasLoad) return nullptr;
    return platform::make<PCInfoCardButton>(*card, widget.load, makeWidgetNetworkService(), delegate);
  }
  // Sections nested as widgets are dropped.
  return nullptr;
}

std::vector<std::shared_ptr<PCHotkeyButton>> buildHotkeyButtons(
    const std::optional<PCWidgetList>& widgets, const std::shared_ptr<PersonalCabinetViewDelegate>& delegate,
    const std::shared_ptr<PersonalCabinetWidgetCleanupProtocol>& cleanupDelegate) {
  std::vector<std::shared_ptr<PCHotkeyButton>> buttons;
  // Every view is built before the cast drops the ones that are not hotkeys, so hotkeys keep their
  // positions within the whole list.
  for (const auto& view : buildWidgetViews(widgets, delegate, cleanupDelegate)) {
    if (auto button = std::dynamic_pointer_cast<PCHotkeyButton>(view)) buttons.push_back(std::move(button));
  }
  return buttons;
}

std::shared_ptr<platform::UIImageView> makeChevronSymbolImageView() {
  auto imageView = platform::make<platform::UIImageView>();
  platform::UIImageSymbolConfiguration configuration;
  configuration.weight = platform::UIImageSymbolWeight::bold;
  // If no system symbol has the string table's name, the view gets no image but is still tinted
  // and set up for constraints.
  if (const auto symbol = platform::UIImage::systemNamed(
          StringTable::text(StringTable::Plain::uiSystemIconsChevronRight), configuration)) {
    imageView->setImage(symbol->withRenderingMode(platform::UIImageRenderingMode::alwaysTemplate));
  }
  imageView->setTintColor(Palette::themeColor());
  imageView->setTranslatesAutoresizingMaskIntoConstraints(false);
  return imageView;
}

}  // namespace morvik
