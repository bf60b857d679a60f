#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/swift/Result.h"

namespace morvik::scripted {

// Name and value pairs of a form, in order; names may repeat.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// One HTTP exchange as the client saw it.
struct HttpResponse {
  long statusCode = 0;
  // The Location header as sent (it may be relative), empty without one.
  std::string location;
  std::string body;
};

// A small HTTP client over libcurl for the tests and the demo, which play a
// browser or a partner's back end with it: GET, form POST and JSON bodies, a cookie jar kept
// across requests, redirects never followed (the caller decides), http and
// https only. Failures of the transfer come back as text. One object per
// conversation; not synchronised.
class FormHttpClient {
public:
  FormHttpClient();
  ~FormHttpClient();
  FormHttpClient(const FormHttpClient&) = delete;
  FormHttpClient& operator=(const FormHttpClient&) = delete;

  platform::Result<HttpResponse, std::string> get(const std::string& url);
  // Sends `fields` as application/x-www-form-urlencoded.
  platform::Result<HttpResponse, std::string> postForm(const std::string& url, const FormFields& fields);
  // Sends `body` as application/json with `method`; a GET carries it too.
  // `headers` ("Name: value") go with it.
  platform::Result<HttpResponse, std::string> sendJSON(const std::string& method, const std::string& url,
                                                       const std::string& body,
                                                       const std::vector<std::string>& headers = {});

  // From now on https servers are trusted only when certified by the
  // authorities in this PEM file.
  void trustOnly(const std::filesystem::path& authoritiesFile);
  // From now on `host`:`port` is reached at 127.0.0.1:`port`; TLS still
  // checks the certificate for `host`.
  void mapToLoopback(const std::string& host, std::uint16_t port);

private:
  platform::Result<HttpResponse, std::string> perform(const std::string& url);
  // Undoes what sendJSON sets, for the other requests.
  void clearJSONRequest();

  void* handle_;
  void* jsonHeaders_;    // a curl_slist
  void* loopbackHosts_;  // a curl_slist
};

}  // namespace morvik::scripted
