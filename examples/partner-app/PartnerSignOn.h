#pragma once

#include <optional>
#include <string>

#include "core/api/MVKOpenInType.h"
#include "examples/partner-app/PartnerApp.h"
#include "examples/simulated-phone/Person.h"
#include "examples/simulated-phone/SimulatedPhone.h"

// What the partner does with the app token a banking application's callback
// carried: checks and refreshes it at the identity server, then signs its
// user on to the partner's site. Each step prints one line and answers what
// went wrong, nothing when it went as it should.
namespace partnerdemo {

std::optional<std::string> checkAndRefreshAppToken(simulatedphone::SimulatedPhone& phone, const PartnerApp& app);

// The SDK exchanges the app token and opens the partner's page with the
// access token in `openIn`; done once the person sees the page, which greets
// the signed-in user.
std::optional<std::string> signOnToThePartner(simulatedphone::SimulatedPhone& phone,
                                              const simulatedphone::Person& person, morvik::MVKOpenInType openIn);

}  // namespace partnerdemo
