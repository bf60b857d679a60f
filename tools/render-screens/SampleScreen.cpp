/*
 * Builds and lays out a sample screen of plain and gradient views. didInit creates the subviews
 * once and adds them to the view tree. layoutSubviews then sizes every one of them from the bounds
 * and safe-area insets each time it runs, so it needs didInit to have run first.
 */
#include "tools/render-screens/SampleScreen.h"

#include "platform/quartzcore/CAGradientLayer.h"

namespace morvik::tools {
namespace {

using platform::CGRect;
using platform::UIColor;

class GradientView : public platform::UIView {
public:
  using UIView::UIView;

protected:
  // The gradient is the view's backing layer itself: two greens up to the 45% stop, then blue,
  // running diagonally from (0,0) to (1,1).
  std::shared_ptr<platform::CALayer> makeBackingLayer() const override {
    auto gradient = platform::make<platform::CAGradientLayer>();
    gradient->setColors({UIColor::withRed(0.13, 0.63, 0.22, 1)->cgColor(),
                         UIColor::withRed(0.08, 0.56, 0.17, 1)->cgColor(),
                         UIColor::withRed(0.1, 0.4, 0.9, 1)->cgColor()});
    gradient->setLocations(std::vector<platform::CGFloat>{0, 0.45, 1});
    gradient->setStartPoint({0, 0});
    gradient->setEndPoint({1, 1});
    return gradient;
  }
};

std::shared_ptr<platform::UIView> coloured(const std::shared_ptr<UIColor>& color) {
  auto view = platform::make<platform::UIView>();
  view->setBackgroundColor(color);
  return view;
}

std::shared_ptr<UIColor> lightAndDark(std::shared_ptr<UIColor> light, std::shared_ptr<UIColor> dark) {
  return UIColor::dynamic(
      [light = std::move(light), dark = std::move(dark)](const platform::UITraitCollection& traits) {
        // Resolved against each trait collection; only the dark style picks `dark`, and every
        // other style picks `light`.
        return traits.userInterfaceStyle == platform::UIUserInterfaceStyle::dark ? dark : light;
      });
}

}  // namespace

void SampleScreen::didInit() {
  // The base class initialises first, before any subviews are created.
  UIView::didInit();
  setBackgroundColor(UIColor::systemBackground());
  header_ = platform::make<GradientView>();
  card_ = coloured(lightAndDark(UIColor::white(), UIColor::withWhite(0.12, 1)));
  card_->layer()->setCornerRadius(16);
  card_->layer()->setShadowOpacity(0.25F);
  card_->layer()->setShadowRadius(8);
  card_->layer()->setShadowOffset({0, 4});
  sheet_ = coloured(lightAndDark(UIColor::white(), UIColor::withWhite(0.15, 1)));
  sheet_->layer()->setCornerRadius(24);
  // Only the two MinY corners are rounded, which are the sheet's top corners.
  sheet_->layer()->setMaskedCorners(platform::CACornerMask::layerMinXMinYCorner() |
                                    platform::CACornerMask::layerMaxXMinYCorner());
  sheet_->layer()->setShadowOpacity(0.2F);
  sheet_->layer()->setShadowRadius(3);
  // A negative y offset casts the shadow upward, onto the content above the sheet.
  sheet_->layer()->setShadowOffset({0, -1});
  grabber_ = coloured(UIColor::withDisplayP3(0.76, 0.77, 0.76, 1));
  grabber_->layer()->setCornerRadius(2.5);
  // The grabber lives in the sheet, so its frame in layoutSubviews is in sheet coordinates.
  sheet_->addSubview(grabber_);
  topBand_ = coloured(UIColor::withRed(1, 0, 0, 0.15));
  bottomBand_ = coloured(UIColor::withRed(1, 0, 0, 0.15));
  // Later subviews draw above earlier ones: the card over the header, the sheet over both, and the
  // tinted bands over everything.
  for (const auto& view : {header_, card_, sheet_, topBand_, bottomBand_}) {
    addSubview(view);
  }
}

void SampleScreen::layoutSubviews() {
  const CGRect area = bounds();
  const platform::UIEdgeInsets safe = safeAreaInsets();
  const platform::CGFloat width = area.width();
  header_->setFrame({0, 0, width, safe.top + 120});
  // The card starts 32 points above the header's bottom, so it overlaps the gradient; with
  // safe.top 47 and width 390, the header is 167 tall and the card spans x 16 to 374 from y 135.
  card_->setFrame({16, safe.top + 88, width - 32, 140});
  const platform::CGFloat sheetHeight = 220 + safe.bottom;
  sheet_->setFrame({0, area.height() - sheetHeight, width, sheetHeight});
  // Centred in the sheet: a width of 390 gives x = 177.
  grabber_->setFrame({(width - 36) / 2, 6, 36, 5});
  topBand_->setFrame({0, 0, width, safe.top});
  bottomBand_->setFrame({0, area.height() - safe.bottom, width, safe.bottom});
}

}  // namespace morvik::tools
