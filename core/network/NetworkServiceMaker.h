#pragma once

#include <functional>
#include <memory>

#include "core/network/NetworkServiceProtocol.h"

namespace morvik {

// Makes the network service of one owner, over a client of its own, so
// that the requests it starts end with it. The composition hands it to
// those that make such owners later (the cabinet's cells, widgets and pages).
using NetworkServiceMaker = std::function<std::shared_ptr<NetworkServiceProtocol>()>;

}  // namespace morvik
