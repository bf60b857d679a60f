/*
 * Gives both session requests their shared JSON body and each subclass its own path from the
 * string table; headers and method come from the class declarations.
 */
#include "core/network/catalogue/SessionIdRequests.h"

#include "core/resources/StringTable.h"

namespace morvik {

std::optional<HTTPBody> SessionIdRequest::body() const {
  return HTTPBody::parameters(platform::Json::object({{"id", sessionId_}}));
}

std::string SessionIdUpdateRequest::path() const {
  return StringTable::text(StringTable::Plain::networkPathsUpdateSessionId);
}

std::string SessionIdTerminateRequest::path() const {
  return StringTable::text(StringTable::Plain::networkPathsTerminateSessionId);
}

}  // namespace morvik
