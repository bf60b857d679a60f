#pragma once

#include "cabinet/nativeurl/PCNativeUrlServices.h"

namespace morvik {

// Makes what a cabinet's native pages work with: the shared app-token
// service and settings store, an opener of outside links, an analytics
// parameter maker, and the composition's maker of a network service per
// page, cell and widget. Stateless; main thread only.
class PCNativeUrlServicesAssembler {
public:
  static PCNativeUrlServices assemble();
};

}  // namespace morvik
