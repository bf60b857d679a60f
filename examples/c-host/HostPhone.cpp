/*
 * Gives a C program control of one simulated phone held in a static pointer: start replaces any
 * earlier phone, and stop destroys it.
 */
#include "examples/c-host/HostPhone.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "examples/simulated-phone/SimulatedPhone.h"

namespace {

using simulatedphone::SimulatedPhone;

std::unique_ptr<SimulatedPhone>& phone() {
  static std::unique_ptr<SimulatedPhone> instance;
  return instance;
}

}  // namespace

extern "C" int hostPhoneStart(void) {
  phone() = SimulatedPhone::start({});
  return phone() != nullptr;
}

extern "C" const char* hostPhoneWaitForBrowserURL(int seconds) {
  // Keeps the returned text alive after the function returns; the next call overwrites it.
  static std::string handedOut;
  if (!phone() || !phone()->runUntil([] { return phone()->hasBrowserURL(); }, std::chrono::seconds(seconds))) {
    // Null when no phone was started or the time ran out before a URL arrived.
    return nullptr;
  }
  handedOut = phone()->takeBrowserURL()->absoluteString();
  return handedOut.c_str();
}

extern "C" void hostPhoneStop(void) { phone().reset(); }
