#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/network/NetworkServiceProtocol.h"
#include "platform/dispatch/DispatchQueue.h"

namespace morvik {

template <typename Model>
using WidgetLoadResult = platform::Result<Model, NetworkRequestError>;

// A widget's own payload: one POST of {"url": load} to the partner profile
// server with the bearer value, decoded as the widget's model, never retried.
// The load holds the widget weakly; its result reaches `handle` on a later
// turn of the main queue, and is dropped when the widget is gone by then.
// Main thread only.
template <typename Model, typename Widget>
void loadWidgetData(NetworkServiceProtocol& networkService, std::string load, const std::shared_ptr<Widget>& widget,
                    std::function<void(Widget& widget, WidgetLoadResult<Model> result)> handle) {
  networkService.loadWidget<Model>(
      std::move(load),
      [weakWidget = std::weak_ptr<Widget>(widget), handle = std::move(handle)](WidgetLoadResult<Model> result) mutable {
        platform::DispatchQueue::main()->async(
            [weakWidget, handle = std::move(handle), result = std::move(result)]() mutable {
              if (const std::shared_ptr<Widget> alive = weakWidget.lock()) handle(*alive, std::move(result));
            });
      });
}

}  // namespace morvik
