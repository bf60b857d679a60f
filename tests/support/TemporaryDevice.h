#pragma once

#include <filesystem>

namespace morvik::testing {

// A fresh simulated device for one test: a new temporary folder becomes the
// device folder (applications' homes lie below it), and every process-wide
// store of the platform (main bundle, loaded bundles, standard user defaults,
// the process keychain and its entitlements, preferred languages, the file
// rename seam, fonts registered from the device's files) starts from
// nothing. The destructor resets them again and removes the folder.
class TemporaryDevice {
public:
  TemporaryDevice();
  ~TemporaryDevice();
  TemporaryDevice(const TemporaryDevice&) = delete;
  TemporaryDevice& operator=(const TemporaryDevice&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

  // What a relaunch of the application forgets: every store's memory.
  static void relaunch();

private:
  std::filesystem::path folder_;
};

}  // namespace morvik::testing
