#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "cabinet/api/MVKAnalyticEventHandler.h"
#include "cabinet/api/MVKPersonalCabinetTableViewProtocol.h"
#include "cabinet/api/MVKTableViewHeightDelegate.h"
#include "core/api/Export.h"
#include "platform/objc/NSObject.h"
#include "platform/uikit/lists/UITableViewCell.h"
#include "platform/uikit/lists/UITableViewDataSource.h"

namespace morvik {

class PersonalCabinetHost;

// The personal cabinet a partner embeds: made once, its `tableView` put into
// the partner's layout. On creation it shows a loader row and loads the
// cabinet of the configured client from the stand's cabinet server; then it
// shows a row per section, or its error state: an error row whose button
// loads again when the partner's preferences say `isShowErrorOnMain`, else
// no row at all. Every change of its rows re-measures the table and calls
// the height delegate's `updateHeight`, so the partner lays its screen out
// again. The SDK's own host of the cabinet's cells stands behind it (their
// re-measuring, taps, events and removal) and reports its screen events.
//
// Made by `platform::make<MVKPersonalCabinetManager>(heightDelegate)`; the
// table holds the height delegate weakly. Lives as long as the partner keeps
// it; a load that answers after it is gone changes nothing. Main thread only.
class MORVIK_EXPORT MVKPersonalCabinetManager : public platform::NSObject, public platform::UITableViewDataSource {
public:
  // The handler, when given, hears what the cabinet's taps open outside it; held weakly.
  explicit MVKPersonalCabinetManager(const std::shared_ptr<MVKTableViewHeightDelegate>& heightDelegate,
                                     const std::shared_ptr<MVKAnalyticEventHandler>& analyticEventHandler = nullptr);

  std::shared_ptr<MVKPersonalCabinetTableViewProtocol> tableView() const;

  // Reports the error screen's "click" and loads the cabinet again, as the
  // error row's button does.
  void reload();
  // Takes the row away; with no row left, the error state.
  void deleteWidget(const std::shared_ptr<platform::UIView>& view);
  // The error state; the action is not used, as the error row loads the whole cabinet again.
  void showErrorWithReloadAction(std::function<void()> reload);
  void recalculateConstraints();

  // The rows shown: the loader row, the sections' cells, the error row, or none.
  const std::vector<std::shared_ptr<platform::UITableViewCell>>& views() const;

  int numberOfRowsInSection(platform::UITableView& tableView, int section) override;
  // An index outside the rows answers an empty cell.
  std::shared_ptr<platform::UITableViewCell> cellForRowAt(platform::UITableView& tableView,
                                                          platform::IndexPath indexPath) override;

  // The SDK's side, which the cabinet's cells talk to; opaque to a partner.
  const std::shared_ptr<PersonalCabinetHost>& host() const { return host_; }

protected:
  void didInit() override;

private:
  std::shared_ptr<PersonalCabinetHost> host_;
};

}  // namespace morvik
