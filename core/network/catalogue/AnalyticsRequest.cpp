/*
 * Supplies the analytics request's parts: the base URL from the shared environment, the path from
 * the string table, and the body from the batch.
 */
#include "core/network/catalogue/AnalyticsRequest.h"

#include "core/resources/StringTable.h"
#include "core/stands/Enviroment.h"

namespace morvik {

std::optional<platform::URL> AnalyticsRequest::baseUrl() const { return Enviroment::shared().analyticsBaseUrl(); }

std::string AnalyticsRequest::path() const { return StringTable::text(StringTable::Plain::networkPathsAnalytics); }

std::optional<HTTPBody> AnalyticsRequest::body() const {
  // Without a batch the POST has no body at all, rather than an empty one.
  if (!batch_) {
    return std::nullopt;
  }
  return HTTPBody::data(*batch_);
}

}  // namespace morvik
