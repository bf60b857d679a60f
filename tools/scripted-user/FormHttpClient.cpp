/*
 * Wraps one libcurl easy handle per object. The constructor sets the options that every request
 * shares: timeout, no redirects, http and https only, an in-memory cookie engine, and the body and
 * header callbacks. Each request method then sets its own options, and perform points the
 * callbacks at a fresh HttpResponse before running the transfer. Options stay on the handle
 * between calls, so get and postForm first clear what sendJSON sets. The object owns the handle
 * and both header lists and frees them in its destructor.
 */
#include "tools/scripted-user/FormHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <mutex>
#include <string_view>

#include "tools/scripted-user/FilledForm.h"

namespace morvik::scripted {
namespace {

// Ends a transfer that hangs instead of hanging the test.
constexpr long transferTimeoutSeconds = 30;

// Appends each chunk to the std::string given as write data; returning the full byte count tells
// curl the chunk was taken.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

// Only the text is lowered, so the prefix must already be lower case.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char expected, char actual) {
           return expected == std::tolower(static_cast<unsigned char>(actual));
         });
}

// Called once for each header line, line ending included. Only a line starting "location:" in any
// case is kept, trimmed of spaces, tabs and CR/LF: "Location:  /next\r\n" gives "/next". A
// Location with nothing after it gives "".
std::size_t readLocation(char* data, std::size_t size, std::size_t count, void* location) {
  constexpr std::string_view name = "location:";
  std::string_view line(data, size * count);
  if (startsWithIgnoringCase(line, name)) {
    line.remove_prefix(name.size());
    const std::size_t first = line.find_first_not_of(" \t");
    const std::size_t last = line.find_last_not_of(" \t\r\n");
    *static_cast<std::string*>(location) = first == std::string_view::npos ? "" : line.substr(first, last - first + 1);
  }
  return size * count;
}

}  // namespace

FormHttpClient::FormHttpClient() {
  static std::once_flag initialised;
  // curl_global_init is not thread-safe, so it runs once per process, in whichever constructor
  // runs first.
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  handle_ = curl_easy_init();
  // Without signals, timeouts do not rely on SIGALRM, so transfers can run off the main thread.
  curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle_, CURLOPT_TIMEOUT, transferTimeoutSeconds);
  curl_easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
  // An empty file name turns the cookie engine on without reading a file.
  curl_easy_setopt(handle_, CURLOPT_COOKIEFILE, "");
  curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(handle_, CURLOPT_HEADERFUNCTION, readLocation);
  // The default header list for sendJSON, kept for the object's whole life.
  jsonHeaders_ = curl_slist_append(nullptr, "Content-Type: application/json");
  loopbackHosts_ = nullptr;
}

FormHttpClient::~FormHttpClient() {
  curl_easy_cleanup(handle_);
  curl_slist_free_all(static_cast<curl_slist*>(jsonHeaders_));
  curl_slist_free_all(static_cast<curl_slist*>(loopbackHosts_));
}

platform::Result<HttpResponse, std::string> FormHttpClient::get(const std::string& url) {
  clearJSONRequest();
  // HTTPGET also puts the handle back to GET after an earlier POST.
  curl_easy_setopt(handle_, CURLOPT_HTTPGET, 1L);
  return perform(url);
}

platform::Result<HttpResponse, std::string> FormHttpClient::postForm(const std::string& url, const FormFields& fields) {
  clearJSONRequest();
  const std::string body = formURLEncoded(fields);
  // The size is set first so COPYPOSTFIELDS copies exactly that many bytes; because the body is
  // copied, the local string may end before perform runs.
  curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(handle_, CURLOPT_COPYPOSTFIELDS, body.c_str());
  return perform(url);
}

platform::Result<HttpResponse, std::string> FormHttpClient::sendJSON(const std::string& method, const std::string& url,
                                                                     const std::string& body,
                                                                     const std::vector<std::string>& headers) {
  curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(handle_, CURLOPT_COPYPOSTFIELDS, body.c_str());
  // The custom method replaces the POST that the post fields would imply, so even a GET carries
  // the body.
  curl_easy_setopt(handle_, CURLOPT_CUSTOMREQUEST, method.c_str());
  curl_slist* extended = nullptr;
  // Extra headers need a list of their own, headed by the same Content-Type; without extra headers
  // the shared jsonHeaders_ list is used.
  if (!headers.empty()) {
    extended = curl_slist_append(nullptr, "Content-Type: application/json");
    for (const std::string& header : headers) extended = curl_slist_append(extended, header.c_str());
  }
  curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, extended ? extended : static_cast<curl_slist*>(jsonHeaders_));
  auto response = perform(url);
  // curl reads the list only while it performs.
  curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(jsonHeaders_));
  curl_slist_free_all(extended);
  return response;
}

void FormHttpClient::clearJSONRequest() {
  // Clears the custom method and the header list, so the next GET or POST goes out with curl's own
  // method and headers.
  curl_easy_setopt(handle_, CURLOPT_CUSTOMREQUEST, nullptr);
  curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, nullptr);
}

void FormHttpClient::trustOnly(const std::filesystem::path& authoritiesFile) {
  curl_easy_setopt(handle_, CURLOPT_CAINFO, authoritiesFile.c_str());
  // Without a CA path, the file is the only source of authorities.
  curl_easy_setopt(handle_, CURLOPT_CAPATH, nullptr);
}

void FormHttpClient::mapToLoopback(const std::string& host, std::uint16_t port) {
  const std::string entry = host + ":" + std::to_string(port) + ":127.0.0.1";
  loopbackHosts_ = curl_slist_append(static_cast<curl_slist*>(loopbackHosts_), entry.c_str());
  // Each call adds to the list, and the whole list is set again.
  curl_easy_setopt(handle_, CURLOPT_RESOLVE, static_cast<curl_slist*>(loopbackHosts_));
}

platform::Result<HttpResponse, std::string> FormHttpClient::perform(const std::string& url) {
  HttpResponse response;
  // The error buffer lives in this frame, so it is detached again right after the transfer.
  char error[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(handle_, CURLOPT_URL, url.c_str());
  // A fresh response for each call, so body and location start empty.
  curl_easy_setopt(handle_, CURLOPT_WRITEDATA, &response.body);
  curl_easy_setopt(handle_, CURLOPT_HEADERDATA, &response.location);
  curl_easy_setopt(handle_, CURLOPT_ERRORBUFFER, error);
  const CURLcode code = curl_easy_perform(handle_);
  curl_easy_setopt(handle_, CURLOPT_ERRORBUFFER, nullptr);
  if (code != CURLE_OK) {
    // curl's detailed message is preferred; curl_easy_strerror of the code is used when the buffer
    // stayed empty.
    return platform::Result<HttpResponse, std::string>::failure(url + ": " +
                                                                (error[0] != '\0' ? error : curl_easy_strerror(code)));
  }
  // The status is read only after a completed transfer; 4xx and 5xx answers still count as
  // success.
  curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &response.statusCode);
  return platform::Result<HttpResponse, std::string>::success(std::move(response));
}

}  // namespace morvik::scripted
