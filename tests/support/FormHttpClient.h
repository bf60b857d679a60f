#pragma once

#include "platform/swift/Result.h"

#include <string>
#include <utility>
#include <vector>

namespace morvik::testing {

// Name and value pairs of a form, in order; names may repeat.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// One HTTP exchange as the client saw it.
struct HttpResponse {
  long statusCode = 0;
  // The Location header as sent (it may be relative), empty without one.
  std::string location;
  std::string body;
};

// A small HTTP client over libcurl for tests that play a browser or a
// partner's back end: GET and form POST, a cookie jar kept across requests,
// redirects never followed (the caller decides), http and https only.
// Failures of the transfer come back as text. One object per conversation;
// not synchronised.
class FormHttpClient {
public:
  FormHttpClient();
  ~FormHttpClient();
  FormHttpClient(const FormHttpClient&) = delete;
  FormHttpClient& operator=(const FormHttpClient&) = delete;

  platform::Result<HttpResponse, std::string> get(const std::string& url);
  // Sends `fields` as application/x-www-form-urlencoded.
  platform::Result<HttpResponse, std::string> postForm(const std::string& url, const FormFields& fields);

private:
  platform::Result<HttpResponse, std::string> perform(const std::string& url);
  std::string formEncoded(const FormFields& fields);

  void* handle_;
};

}  // namespace morvik::testing
