#pragma once

#include <optional>
#include <string_view>

namespace morvik {

// The verbs the SDK's requests use, with the text each writes into the
// request's method field.
enum class HTTPMethod { delete_, get, patch, post, put };

constexpr std::string_view rawValue(HTTPMethod method) {
  switch (method) {
    case HTTPMethod::delete_:
      return "DELETE";
    case HTTPMethod::get:
      return "GET";
    case HTTPMethod::patch:
      return "PATCH";
    case HTTPMethod::post:
      return "POST";
    case HTTPMethod::put:
      return "PUT";
  }
  return {};
}

// One of the five texts exactly, case included; anything else is nil.
constexpr std::optional<HTTPMethod> HTTPMethodFromRawValue(std::string_view text) {
  for (const HTTPMethod method :
       {HTTPMethod::delete_, HTTPMethod::get, HTTPMethod::patch, HTTPMethod::post, HTTPMethod::put}) {
    if (rawValue(method) == text) {
      return method;
    }
  }
  return std::nullopt;
}

}  // namespace morvik
