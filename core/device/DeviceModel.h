#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvik {

// The hardware model of the device and its marketing name, which the
// app-token request sends to the server.
// Thread-safe: the shared values are computed once, on first use.
class DeviceModel {
public:
  // The machine's model identifier; on an Intel simulator host the simulated
  // model from "SIMULATOR_MODEL_IDENTIFIER" ("" when it is not set).
  static std::string identifier();

  // The marketing name of a model identifier; an identifier not in the table
  // is returned unchanged. Simulator hosts give "Simulator " and the
  // marketing name of the simulated model ("iOS" when none is named).
  static std::string marketingName(std::string_view identifier);
};

// The marketing name of this device, computed once.
const std::string& deviceModelName();

}  // namespace morvik
