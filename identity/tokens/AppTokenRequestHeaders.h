#pragma once

#include "core/network/request/RequestModelProtocol.h"

namespace morvik {

// The header set of both app-token requests, made anew for each request:
// "LogUid" and "Process-ID" carry one fresh identifier, "RqUID" another
// (32 lower-case hexadecimal characters each), and JSON is accepted and sent.
HTTPHeaders appTokenRequestHeaders();

}  // namespace morvik
