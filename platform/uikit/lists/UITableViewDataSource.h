#pragma once

#include <memory>
#include <optional>

#include "platform/PlatformExport.h"
#include "platform/foundation/IndexPath.h"

namespace platform {

class UITableView;
class UITableViewCell;

// What a table asks for its rows. The counts and the cells are required;
// the number of sections is optional (nullopt: does not respond, one section).
class MORVIK_PLATFORM_EXPORT UITableViewDataSource {
public:
  virtual ~UITableViewDataSource() = default;

  virtual std::optional<int> numberOfSections(UITableView&) { return std::nullopt; }
  virtual int numberOfRowsInSection(UITableView& tableView, int section) = 0;
  // The cell of a row: dequeued from the table, made, or one the source keeps.
  virtual std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& tableView, IndexPath indexPath) = 0;
};

}  // namespace platform
