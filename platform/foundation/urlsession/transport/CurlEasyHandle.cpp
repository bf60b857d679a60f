/*
 * Drives one reusable libcurl easy handle. The constructor sets the fixed options once, and load
 * fills in one request's URL, host mapping, cookie jar, method, body and headers. The static
 * callbacks collect headers and body and record activity. The caller performs the handle, watches
 * idleDeadline and takes result or failure; unload then drops the transfer.
 */
#include "platform/foundation/urlsession/transport/CurlEasyHandle.h"

#include <arpa/inet.h>

#include <algorithm>
#include <string_view>

#include "platform/foundation/urlsession/HTTPHeaderFields.h"
#include "platform/foundation/urlsession/URLError.h"
#include "platform/foundation/urlsession/URLSessionTestHooks.h"
#include "platform/foundation/urlsession/transport/CurlErrors.h"
#include "platform/oslog/OSLog.h"
#include "platform/swift/String.h"

namespace platform::transport {
namespace {

constexpr const char* kUserAgent = "MorvikPlatform/1.0";

const OSLog& sessionLog() {
  // Held through a pointer that is never deleted, so the log outlives static destruction.
  static const auto* log = new std::shared_ptr<const OSLog>(OSLog::make("com.morvik.platform", "URLSession"));
  return **log;
}

// An RFC 9110 token: what a header name may be.
bool isToken(std::string_view name) {
  // Example: "GET" and "X-Id" pass; "GET /" fails on the space; an empty name fails outright.
  constexpr std::string_view kSymbols = "!#$%&'*+-.^_`|~";
  return !name.empty() && std::ranges::all_of(name, [&](unsigned char character) {
    return std::isalnum(character) != 0 || kSymbols.find(static_cast<char>(character)) != std::string_view::npos;
  });
}

// A value with CR, LF or NUL would let a caller write headers of its own choosing.
bool isSafeValue(std::string_view value) {
  // The view has an explicit length of three so the NUL is searched for; a plain literal would end
  // before it.
  return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool isLoopbackHost(const std::string& host) {
  in_addr address4{};
  in6_addr address6{};
  if (inet_pton(AF_INET, host.c_str(), &address4) == 1) {
    return (ntohl(address4.s_addr) >> 24) == 127;
  }
  if (inet_pton(AF_INET6, host.c_str(), &address6) == 1) {
    return IN6_IS_ADDR_LOOPBACK(&address6);
  }
  return lowercased(host) == "localhost";
}

bool hasWebScheme(std::string_view url) {
  const auto colon = url.find("://");
  if (colon == std::string_view::npos) {
    return false;
  }
  const std::string scheme = lowercased(url.substr(0, colon));
  return scheme == "http" || scheme == "https";
}

}  // namespace

CurlEasyHandle::CurlEasyHandle(ServerTrustGate::Waiting trustWaiting)
    : easy_(curl_easy_init()), trustGate_(trustWaiting) {
  if (easy_ != nullptr) {
    setFixedOptions();
  }
}

CurlEasyHandle::~CurlEasyHandle() {
  if (easy_ != nullptr) {
    curl_easy_cleanup(easy_);
  }
  curl_slist_free_all(headerList_);
  curl_slist_free_all(connectTo_);
}

void CurlEasyHandle::setFixedOptions() {
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_PROXY, "");  // never the environment's proxies
  curl_easy_setopt(easy_, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy_, CURLOPT_USERAGENT, kUserAgent);

  // The chain is decided by the trust gate; libcurl's host check is off
  // because the gate checks the host on every road.
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 0L);
  curl_easy_setopt(easy_, CURLOPT_CAINFO, nullptr);
  curl_easy_setopt(easy_, CURLOPT_CAPATH, nullptr);
  // A resumed TLS session would skip the chain check: every connection is verified.
  curl_easy_setopt(easy_, CURLOPT_SSL_SESSIONID_CACHE, 0L);
  // The trust gate receives each connection's TLS context before the handshake; its address is the
  // callback data, so the gate lives as long as the handle.
  curl_easy_setopt(easy_, CURLOPT_SSL_CTX_FUNCTION, &ServerTrustGate::onSslContext);
  curl_easy_setopt(easy_, CURLOPT_SSL_CTX_DATA, &trustGate_);

  curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlEasyHandle::onHeader);
  curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlEasyHandle::onBody);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &CurlEasyHandle::onProgress);
  curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
}

std::optional<long> CurlEasyHandle::load(const std::shared_ptr<TransportTransfer>& transfer,
                                         const std::shared_ptr<CookieJar>& engineCookies) {
  // Set before any early return, because failure() reads transfer_ for every refusal below.
  transfer_ = transfer;
  trustGate_.begin(*transfer);
  const TransportRequest& request = transfer->request();
  timeout_ =
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(request.timeout));
  touch();
  bytesSeen_ = 0;
  bodyTooLong_ = false;
  if (easy_ == nullptr) {
    return NSURLErrorUnknown;
  }
  if (!hasWebScheme(request.url)) {
    return NSURLErrorUnsupportedURL;
  }
  if (const std::optional<long> refusal = setHostMapping(request)) {
    return refusal;
  }
  // A method that is not a token is refused whole rather than sent; the log shows it only when it
  // holds no CR, LF or NUL.
  if (!isToken(request.method)) {
    os_log("Refused the method \"%{public}@\": it is not an HTTP token", sessionLog(), OSLogType::error,
           {isSafeValue(request.method) ? request.method : "(unprintable)"});
    return NSURLErrorUnknown;
  }
  // Cookies off gives no jar; with cookies on, the request's own jar wins over the engine's.
  std::shared_ptr<CookieJar> jar = request.cookies ? (request.cookieJar ? request.cookieJar : engineCookies) : nullptr;
  if (jar && jar->handle() == nullptr) {
    jar.reset();
  }
  if (jar != cookieJar_) {
    if (cookieJar_) {
      // A cookie engine once on stays on: off the jar, and from a fresh handle.
      curl_easy_setopt(easy_, CURLOPT_SHARE, nullptr);
      // curl_easy_reset wipes every option, so the fixed options and the connect-to list are set
      // again; clearing hostMapping_ makes setHostMapping rebuild the list rather than treat it as
      // current.
      curl_easy_reset(easy_);
      setFixedOptions();
      curl_slist_free_all(connectTo_);
      connectTo_ = nullptr;
      hostMapping_.reset();
      setHostMapping(request);
    }
    if (jar) {
      curl_easy_setopt(easy_, CURLOPT_SHARE, jar->handle());
      // An empty cookie file turns on libcurl's cookie engine without reading any file.
      curl_easy_setopt(easy_, CURLOPT_COOKIEFILE, "");
    }
    cookieJar_ = std::move(jar);
  }
  curl_easy_setopt(easy_, CURLOPT_URL, request.url.c_str());
  // Clamped to at least 1 ms because 0 means libcurl's default: a timeout of 0.0004 s truncates to
  // 0 ms and is sent as 1.
  curl_easy_setopt(
      easy_, CURLOPT_CONNECTTIMEOUT_MS,
      std::max(1L, static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(timeout_).count())));
  // Method, body and headers come after the jar switch, since a reset there would clear them.
  setMethodAndBody(request);
  setHeaders(request);
  return std::nullopt;
}

void CurlEasyHandle::unload() {
  transfer_.reset();
  responseHeaders_.clear();
  responseBody_ = Data();
}

std::optional<long> CurlEasyHandle::setHostMapping(const TransportRequest& request) {
  const std::optional<std::uint16_t> mappedPort = URLSessionTestHooks::mappedPort(request.host, request.port);
  if (!mappedPort && URLSessionTestHooks::isLoopbackOnly() && !isLoopbackHost(request.host)) {
    return NSURLErrorCannotFindHost;  // nothing leaves the machine in tests
  }
  // When host, port and loopback port match the last load, the list is kept and nothing is set.
  const bool mappedAlready = hostMapping_ && hostMapping_->host == request.host && hostMapping_->port == request.port &&
                             hostMapping_->loopbackPort == mappedPort;
  if (!mappedAlready) {
    curl_slist* connectTo = nullptr;
    if (mappedPort) {
      const std::string entry =
          request.host + ":" + std::to_string(request.port) + ":127.0.0.1:" + std::to_string(*mappedPort);
      connectTo = curl_slist_append(nullptr, entry.c_str());
    }
    // The new list, null to clear a mapping, goes to libcurl before the old one is freed, since
    // libcurl keeps the pointer rather than a copy.
    curl_easy_setopt(easy_, CURLOPT_CONNECT_TO, connectTo);
    curl_slist_free_all(connectTo_);
    connectTo_ = connectTo;
    hostMapping_ = HostMapping{request.host, request.port, mappedPort};
  }
  return std::nullopt;
}

void CurlEasyHandle::setMethodAndBody(const TransportRequest& request) {
  // Back to a plain GET first: what the last request set stays set otherwise.
  curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, nullptr);
  curl_easy_setopt(easy_, CURLOPT_NOBODY, 0L);
  curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
  const bool hasBody = request.body.has_value();
  if (request.method == "HEAD") {
    curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
  } else if (request.method == "POST") {
    curl_easy_setopt(easy_, CURLOPT_POST, 1L);
  } else if (request.method != "GET" || hasBody) {
    curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  if (request.method == "POST" || (hasBody && request.method != "HEAD")) {
    // A POST without a body still gets size 0 and empty fields, so it goes out with an empty body.
    static const Data noBody;
    const Data& body = hasBody ? *request.body : noBody;
    // With a size, the body is copied whole, NUL bytes included.
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.count()));
    // libcurl keeps its own copy, so the request's body need not outlive this call; an empty body
    // passes "" instead of its bytes pointer.
    curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, body.isEmpty() ? "" : reinterpret_cast<const char*>(body.bytes()));
  }
}

void CurlEasyHandle::setHeaders(const TransportRequest& request) {
  curl_slist* headerList = nullptr;
  bool hasContentType = false;
  for (const auto& [name, value] : request.headers) {
    if (!isToken(name) || !isSafeValue(value)) {
      os_log("Refused the header \"%{public}@\": its name or value could inject headers", sessionLog(),
             OSLogType::error, {isSafeValue(name) ? name : "(unprintable)"});
      continue;
    }
    hasContentType |= HTTPHeaderFields::sameName(name, "Content-Type");
    // In libcurl, "Name;" sends a header with an empty value, whereas "Name:" alone would remove
    // that header.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    headerList = curl_slist_append(headerList, line.c_str());
  }
  if (!hasContentType) {
    headerList = curl_slist_append(headerList, "Content-Type:");  // libcurl would add a form type to bodies
  }
  headerList = curl_slist_append(headerList, "Expect:");  // no 100-continue wait before a body
  curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList);
  curl_slist_free_all(headerList_);
  headerList_ = headerList;
}

std::size_t CurlEasyHandle::onHeader(char* bytes, std::size_t size, std::size_t count, void* self) {
  auto* transfer = static_cast<CurlEasyHandle*>(self);
  transfer->touch();
  transfer->responseHeaders_.take(std::string_view(bytes, size * count));
  return size * count;
}

std::size_t CurlEasyHandle::onBody(char* bytes, std::size_t size, std::size_t count, void* self) {
  auto* transfer = static_cast<CurlEasyHandle*>(self);
  transfer->touch();
  const std::optional<std::size_t>& cap = transfer->transfer_->request().maximumBodyLength;
  // With a cap of 100 and 90 bytes kept, a 20-byte chunk makes 110. The flag is set, and libcurl
  // stops with a write error that result() reports as NSURLErrorDataLengthExceedsMaximum.
  if (cap && transfer->responseBody_.count() + size * count > *cap) {
    transfer->bodyTooLong_ = true;
    return 0;  // ends the transfer: the rest is never read
  }
  transfer->responseBody_.append(bytes, size * count);
  return size * count;
}

int CurlEasyHandle::onProgress(void* self, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
  auto* transfer = static_cast<CurlEasyHandle*>(self);
  // Touches only when the byte total moves, because libcurl also calls this while nothing arrives;
  // otherwise a stalled transfer would never reach its idle deadline.
  if (downloaded + uploaded != transfer->bytesSeen_) {
    transfer->bytesSeen_ = downloaded + uploaded;
    transfer->touch();
  }
  return 0;
}

std::chrono::steady_clock::time_point CurlEasyHandle::idleDeadline() const {
  // The later of the last activity and the trust gate's last verdict, plus the timeout. Activity
  // at 10 s, a verdict at 25 s and a 10 s timeout give 35 s, so time spent awaiting the challenge
  // is not silence.
  return std::max(lastActivity_, trustGate_.lastVerdictTime().value_or(lastActivity_)) + timeout_;
}

TransportResult CurlEasyHandle::result(CURLcode code) {
  if (code != CURLE_OK) {
    // Checked first because the aborted write otherwise reads as a plain libcurl error. A trust
    // refusal comes next, then cancellation, each more specific than libcurl's code.
    if (bodyTooLong_) {
      return failure(NSURLErrorDataLengthExceedsMaximum);
    }
    if (const auto refusal = trustGate_.refusal()) {
      return failure(*refusal);
    }
    if (transfer_->isCancelled()) {
      return failure(NSURLErrorCancelled);
    }
    long statusCode = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &statusCode);
    // The scheme was checked before: without any status line, libcurl's
    // "unsupported protocol" means the server did not speak HTTP.
    const bool notHttp = code == CURLE_UNSUPPORTED_PROTOCOL && statusCode == 0;
    return failure(notHttp ? NSURLErrorBadServerResponse : urlErrorCode(code));
  }
  TransportResponse response;
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response.statusCode);
  // No redirect is followed here, so for a 3xx libcurl only reports where Location points.
  if (response.statusCode >= 300 && response.statusCode < 400) {
    char* location = nullptr;
    curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &location);
    if (location != nullptr) {
      response.redirectURL = location;
    }
  }
  // Headers and body are moved out, which is why the result can be taken once.
  response.headers = responseHeaders_.release();
  response.body = std::move(responseBody_);
  return TransportResult::success(std::move(response));
}

TransportResult CurlEasyHandle::failure(long urlErrorCode) const {
  const TransportRequest& request = transfer_->request();
  return TransportResult::failure(makeURLError(urlErrorCode, request.url, request.host));
}

}  // namespace platform::transport
