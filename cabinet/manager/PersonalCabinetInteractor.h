#pragma once

#include <functional>
#include <memory>

#include "cabinet/model/PersonalCabinetModel.h"
#include "core/network/NetworkServiceProtocol.h"

namespace morvik {

// Loads the cabinet document of the stored client from the stand's cabinet
// server.
class PersonalCabinetInteractorProtocol {
public:
  using Completion = NetworkServiceProtocol::Completion<PersonalCabinetModel>;

  virtual ~PersonalCabinetInteractorProtocol() = default;

  // The completion gets the document or the network layer's failure as it
  // came, on the main thread.
  virtual void loadCabinet(Completion completion) = 0;
};

// Sends each load through its network service. Main thread only.
class PersonalCabinetInteractor final : public PersonalCabinetInteractorProtocol {
public:
  explicit PersonalCabinetInteractor(std::shared_ptr<NetworkServiceProtocol> networkService)
      : networkService_(std::move(networkService)) {}

  void loadCabinet(Completion completion) override {
    networkService_->loadPersonalCabinet<PersonalCabinetModel>(std::move(completion));
  }

private:
  std::shared_ptr<NetworkServiceProtocol> networkService_;
};

}  // namespace morvik
