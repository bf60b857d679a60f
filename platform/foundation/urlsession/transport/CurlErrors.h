#pragma once

#include <curl/curl.h>

namespace platform::transport {

// The NSURLErrorDomain code that stands for a libcurl failure.
long urlErrorCode(CURLcode code);

}  // namespace platform::transport
