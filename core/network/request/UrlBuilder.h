#pragma once

#include <string>
#include <utility>

#include "platform/foundation/url/URL.h"

namespace morvik {

// Joins a base URL and a path into an endpoint URL. Made for one build.
class UrlBuilder {
public:
  explicit UrlBuilder(platform::URL baseUrl) : baseUrl_(std::move(baseUrl)) {}

  const std::string& path() const { return path_; }
  void setPath(std::string path) { path_ = std::move(path); }

  // The base with the path appended after exactly one "/", or the base
  // unchanged when the path is empty, put together again from its components.
  platform::URL build() const;

private:
  const platform::URL baseUrl_;
  std::string path_;
};

}  // namespace morvik
