#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <string>
#include <vector>

// The yardstick of the network benchmarks: one bare libcurl easy handle that
// GETs a URL again and again on the calling thread, keeping its connection,
// with the host mapped to a loopback port and one root trusted. One thread.
class ReusedCurlHandle {
public:
  ReusedCurlHandle(const std::string& url, const std::string& host, std::uint16_t loopbackPort,
                   const std::string& rootPem, const std::vector<std::string>& headers = {})
      : rootPem_(rootPem), easy_(curl_easy_init()) {
    const std::string connectTo = host + ":443:127.0.0.1:" + std::to_string(loopbackPort);
    connectTo_ = curl_slist_append(nullptr, connectTo.c_str());
    for (const std::string& header : headers) {
      headers_ = curl_slist_append(headers_, header.c_str());
    }
    curl_blob root{rootPem_.data(), rootPem_.size(), CURL_BLOB_COPY};
    curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy_, CURLOPT_CONNECT_TO, connectTo_);
    curl_easy_setopt(easy_, CURLOPT_CAINFO_BLOB, &root);
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_PROXY, "");
    curl_easy_setopt(easy_, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &ReusedCurlHandle::collect);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &body_);
  }
  ~ReusedCurlHandle() {
    curl_easy_cleanup(easy_);
    curl_slist_free_all(headers_);
    curl_slist_free_all(connectTo_);
  }
  ReusedCurlHandle(const ReusedCurlHandle&) = delete;
  ReusedCurlHandle& operator=(const ReusedCurlHandle&) = delete;

  // One request; false when it failed.
  bool get() {
    body_.clear();
    return curl_easy_perform(easy_) == CURLE_OK;
  }

private:
  static std::size_t collect(char* bytes, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(bytes, size * count);
    return size * count;
  }

  std::string rootPem_;
  CURL* easy_;
  curl_slist* connectTo_ = nullptr;
  curl_slist* headers_ = nullptr;
  std::string body_;
};
