/*
 * Finds the first <form> of a page by plain text search rather than building a tree. The page is
 * lowered once so that tag names match in any case. startTags finds "<form" and "<input" start
 * tags and parses their attributes. firstIn keeps the inputs between the form's start tag and the
 * next "</form" that a browser would submit. Attribute values are decoded from entities into UTF-8
 * as they are read.
 */
#include "tools/scripted-user/HtmlForm.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <map>
#include <vector>

namespace morvik::scripted {
namespace {

// Lowers byte by byte, so the result has the same length and its offsets match the original;
// startTags relies on this to read html at positions found in lowerHtml.
std::string lowercased(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
  return result;
}

// Picks one to four UTF-8 bytes by range: 0x2F gives "/", and 0xE9 gives C3 A9.
void appendUTF8(std::string& text, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    text += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    text += static_cast<char>(0xC0 | codePoint >> 6);
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    text += static_cast<char>(0xE0 | codePoint >> 12);
    text += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | codePoint >> 18);
    text += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
    text += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// The entity at the start of `text` ("&amp;", "&#39;", "&#x2F;"), decoded,
// and its length; nil for anything else, which then stays as written.
std::optional<std::pair<std::string, std::size_t>> entityAt(std::string_view text) {
  static const std::map<std::string, std::string, std::less<>> named{
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
  const std::size_t end = text.find(';');
  // The entity ends at the first ';'. end < 2 rejects "&;" and text with no ';' at all.
  if (end == std::string_view::npos || end < 2) {
    return std::nullopt;
  }
  const std::string_view name = text.substr(1, end - 1);
  if (name.front() != '#') {
    const auto found = named.find(name);
    // Named entities match case-sensitively, so "&AMP;" stays as written.
    return found == named.end() ? std::nullopt : std::optional(std::pair(found->second, end + 1));
  }
  // Example: "&#x2F;" gives the hex digits "2F", which is 47, which is "/".
  const bool hexadecimal = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
  const std::string_view digits = name.substr(hexadecimal ? 2 : 1);
  std::uint32_t codePoint = 0;
  const auto [rest, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), codePoint, hexadecimal ? 16 : 10);
  // Rejects empty digits, trailing non-digits ("&#12a;"), overflow, and values above the Unicode
  // maximum 0x10FFFF.
  if (digits.empty() || error != std::errc() || rest != digits.data() + digits.size() || codePoint > 0x10FFFF) {
    return std::nullopt;
  }
  std::string decoded;
  appendUTF8(decoded, codePoint);
  return std::pair(decoded, end + 1);
}

std::string decodedEntities(std::string_view text) {
  std::string result;
  for (std::size_t index = 0; index < text.size();) {
    if (text[index] == '&') {
      if (const auto entity = entityAt(text.substr(index))) {
        result += entity->first;
        index += entity->second;
        continue;
      }
    }
    // An '&' that starts no known entity is copied, and the scan goes on at the next byte.
    result += text[index++];
  }
  return result;
}

// The attributes of a start tag's text (after its name, before ">"): names
// in lower case, values entity-decoded; an attribute without a value maps
// to "".
std::map<std::string, std::string> attributesOf(std::string_view tag) {
  std::map<std::string, std::string> attributes;
  constexpr std::string_view space = " \t\r\n/";
  // '/' counts as a separator so the slash in "/>" yields no attribute.
  std::size_t index = tag.find_first_not_of(space);
  while (index != std::string_view::npos) {
    const std::size_t nameEnd = std::min(tag.find_first_of(" \t\r\n/=", index), tag.size());
    const std::string name = lowercased(tag.substr(index, nameEnd - index));
    // Whitespace is allowed on both sides of '='.
    index = tag.find_first_not_of(" \t\r\n", nameEnd);
    std::string value;
    if (index != std::string_view::npos && tag[index] == '=') {
      index = tag.find_first_not_of(" \t\r\n", index + 1);
      if (index == std::string_view::npos) {
        // An '=' with nothing after it ends parsing and drops this attribute.
        break;
      }
      const char quote = tag[index];
      std::size_t valueEnd = 0;
      if (quote == '"' || quote == '\'') {
        // An unclosed quote makes the value run to the end of the tag.
        valueEnd = std::min(tag.find(quote, index + 1), tag.size());
        value = decodedEntities(tag.substr(index + 1, valueEnd - index - 1));
        index = valueEnd + 1;
      } else {
        valueEnd = std::min(tag.find_first_of(" \t\r\n", index), tag.size());
        value = decodedEntities(tag.substr(index, valueEnd - index));
        index = valueEnd;
      }
      // A position past the end, as after an unclosed quote, ends the loop.
      index = index < tag.size() ? tag.find_first_not_of(space, index) : std::string_view::npos;
    } else if (index != std::string_view::npos) {
      index = tag.find_first_not_of(space, index);
    }
    // emplace keeps the first of two attributes with the same name.
    attributes.emplace(name, std::move(value));
  }
  return attributes;
}

using Attributes = std::map<std::string, std::string>;

struct StartTag {
  // Just past its ">".
  std::size_t end;
  Attributes attributes;
};

// The start tags named `name` (in lower case) in `html` from `from` to `to`.
// `lowerHtml` is `html` in lower case, for finding tag names.
std::vector<StartTag> startTags(std::string_view name, std::string_view html, std::string_view lowerHtml,
                                std::size_t from, std::size_t to) {
  std::vector<StartTag> tags;
  const std::string opening = "<" + std::string(name);
  // npos is never below `to`, so the loop stops when no more tags are found or when a match starts
  // at or after `to`; each search resumes one byte past the last match.
  for (std::size_t start = lowerHtml.find(opening, from); start < to; start = lowerHtml.find(opening, start + 1)) {
    const std::size_t nameEnd = start + opening.size();
    // The name must end here: "<format" or "<inputs" is skipped, and so is a match at the very end
    // of the page.
    if (nameEnd >= html.size() || std::isalnum(static_cast<unsigned char>(html[nameEnd]))) {
      continue;
    }
    // A tag with no '>' runs to the end of the page.
    const std::size_t end = std::min(html.find('>', nameEnd), html.size());
    tags.push_back({end + 1, attributesOf(html.substr(nameEnd, end - nameEnd))});
  }
  return tags;
}

std::string attributeOr(const Attributes& attributes, const std::string& name, std::string fallback) {
  const auto found = attributes.find(name);
  // The fallback applies only when the attribute is missing; an attribute present but empty stays
  // "".
  return found == attributes.end() ? fallback : found->second;
}

bool isSubmitted(const Attributes& input) {
  // A missing type counts as text; the type is compared in lower case.
  const std::string type = lowercased(attributeOr(input, "type", "text"));
  if (!input.contains("name") || input.contains("disabled") || type == "submit" || type == "button" ||
      type == "reset" || type == "image") {
    return false;
  }
  // Checkboxes and radio buttons are sent only when checked; every other named, enabled,
  // non-button input is sent.
  return (type != "checkbox" && type != "radio") || input.contains("checked");
}

}  // namespace

std::optional<HtmlForm> HtmlForm::firstIn(std::string_view html) {
  const std::string lowerHtml = lowercased(html);
  const auto forms = startTags("form", html, lowerHtml, 0, html.size());
  if (forms.empty()) {
    return std::nullopt;
  }
  const StartTag& formTag = forms.front();
  // The form ends at the next "</form" after its start tag, or else at the end of the page.
  const std::size_t formEnd = std::min(lowerHtml.find("</form", formTag.end), html.size());

  HtmlForm form{
      attributeOr(formTag.attributes, "action", ""), lowercased(attributeOr(formTag.attributes, "method", "get")), {}};
  for (const StartTag& input : startTags("input", html, lowerHtml, formTag.end, formEnd)) {
    if (isSubmitted(input.attributes)) {
      // A checked box without a value sends "on"; other inputs without a value send "".
      const std::string fallback = input.attributes.contains("checked") ? "on" : "";
      // at("name") cannot throw, because isSubmitted requires a name.
      form.fields.emplace_back(input.attributes.at("name"), attributeOr(input.attributes, "value", fallback));
    }
  }
  return form;
}

}  // namespace morvik::scripted
