#pragma once

#include <functional>
#include <optional>
#include <string>

#include "trailmetrics/AnalyticsNetworking.h"

namespace trailmetrics {

// Why an upload was not delivered, for the log; nil when it was (a 2xx answer).
std::optional<std::string> uploadFailure(const AnalyticsNetworking::UploadResult& result);

// The completion handler for one upload. Whatever thread the transport
// answers on, `finish` runs exactly once on the main queue with the failure
// of the first answer (nil when delivered): a second answer is ignored, and
// when the transport lets go of every copy of the handler without answering,
// `finish` hears of a failure.
AnalyticsNetworking::CompletionHandler makeUploadCompletion(
    std::function<void(std::optional<std::string> failure)> finish);

}  // namespace trailmetrics
