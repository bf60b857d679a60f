/*
 * Resolves a reference against a base as RFC 3986 section 5.2 does, working from the two texts and
 * their parsed spans. resolveReference picks each target component from the reference or the base
 * and removes dot segments from the path; recompose then joins the parts back into text. A scheme
 * in the reference is used as is, even when it equals the base's.
 */
#include "platform/foundation/url/URIResolution.h"

#include <algorithm>
#include <optional>

namespace platform {
namespace {

std::optional<std::string_view> textOf(std::string_view text, const std::optional<URISpan>& span) {
  if (!span) {
    return std::nullopt;
  }
  return span->in(text);
}

// Section 5.2.4: removes "." and ".." segments.
std::string removeDotSegments(std::string_view input) {
  std::string output;
  while (!input.empty()) {
    // Each branch consumes input from the front. For "/a/b/../c" the output grows to "/a" and then
    // "/a/b"; "/../" drops "/b", and "/c" follows, giving "/a/c".
    if (input.starts_with("../")) {
      input.remove_prefix(3);
    } else if (input.starts_with("./") || input.starts_with("/./")) {
      input.remove_prefix(2);
    } else if (input == "/.") {
      input = "/";
    } else if (input.starts_with("/../") || input == "/..") {
      // "/.." becomes "/" so that the parent stays a directory: "/a/.." gives "/".
      input = input.size() == 3 ? std::string_view("/") : input.substr(3);
      const std::size_t lastSlash = output.rfind('/');
      output.erase(lastSlash == std::string::npos ? 0 : lastSlash);
    } else if (input == "." || input == "..") {
      input = {};
    } else {
      const std::size_t segmentEnd = std::min(input.find('/', 1), input.size());
      output += input.substr(0, segmentEnd);
      input.remove_prefix(segmentEnd);
    }
  }
  return output;
}

// Section 5.2.3: a relative path put after the base's last "/".
std::string mergePaths(std::string_view basePath, bool baseHasAuthority, std::string_view referencePath) {
  if (baseHasAuthority && basePath.empty()) {
    return "/" + std::string(referencePath);
  }
  const std::size_t lastSlash = basePath.rfind('/');
  if (lastSlash == std::string_view::npos) {
    return std::string(referencePath);
  }
  return std::string(basePath.substr(0, lastSlash + 1)) + std::string(referencePath);
}

struct Target {
  std::optional<std::string_view> scheme;
  std::optional<std::string_view> authority;
  std::string path;
  std::optional<std::string_view> query;
  std::optional<std::string_view> fragment;
};

// Section 5.3, guarding the path against being read as something else.
std::string recompose(const Target& target) {
  std::string text;
  if (target.scheme) {
    text.append(*target.scheme).append(":");
  }
  if (target.authority) {
    text.append("//").append(*target.authority);
  } else if (target.path.starts_with("//")) {
    // With no authority, a path starting "//" would read back as one; the added "/." keeps it a
    // path, and dot removal takes it off again.
    text.append("/.");
  } else if (!target.scheme) {
    // Without scheme or authority, a ":" in the first segment would read as a scheme, so "a:b" is
    // written "./a:b".
    const std::size_t firstSegmentEnd = std::min(target.path.find('/'), target.path.size());
    if (target.path.substr(0, firstSegmentEnd).find(':') != std::string::npos) {
      text.append("./");
    }
  }
  text.append(target.path);
  if (target.query) {
    text.append("?").append(*target.query);
  }
  if (target.fragment) {
    text.append("#").append(*target.fragment);
  }
  return text;
}

}  // namespace

std::string resolveReference(std::string_view reference, const URIReference& parsedReference, std::string_view base,
                             const URIReference& parsedBase) {
  const std::string_view referencePath = parsedReference.path.in(reference);
  Target target;
  target.fragment = textOf(reference, parsedReference.fragment);
  // A reference with its own scheme or authority keeps its own authority, path and query; only a
  // missing scheme comes from the base.
  if (parsedReference.scheme || parsedReference.authority) {
    target.scheme =
        parsedReference.scheme ? textOf(reference, parsedReference.scheme) : textOf(base, parsedBase.scheme);
    target.authority = textOf(reference, parsedReference.authority);
    target.path = removeDotSegments(referencePath);
    target.query = textOf(reference, parsedReference.query);
    return recompose(target);
  }
  target.scheme = textOf(base, parsedBase.scheme);
  target.authority = textOf(base, parsedBase.authority);
  if (referencePath.empty()) {
    target.path = std::string(parsedBase.path.in(base));
    target.query = parsedReference.query ? textOf(reference, parsedReference.query) : textOf(base, parsedBase.query);
  } else {
    target.path =
        referencePath.starts_with("/")
            ? removeDotSegments(referencePath)
            : removeDotSegments(mergePaths(parsedBase.path.in(base), parsedBase.authority.has_value(), referencePath));
    target.query = textOf(reference, parsedReference.query);
  }
  return recompose(target);
}

}  // namespace platform
