/*
 * Turns any bytes into bounded, well-formed HTML in three steps. readPart cuts the input to a byte
 * limit and a start-tag count, so the parser's work stays bounded; gumbo parses that part into a
 * tree; Writer walks the tree once, writing each element it keeps with cleaned names and escaped
 * values. One Writer carries the counts for the whole walk, so the element, text and style-sheet
 * limits apply to the page as a whole. An element it can't keep is unwrapped, its children written
 * in its place, while dropped kinds lose their whole subtree.
 */
#include "platform/webkit/page/BoundedMarkup.h"

#include <gumbo.h>

#include <array>
#include <memory>

#include "platform/webkit/page/PageLimits.h"

namespace platform {
namespace {

// Deleter for the parser's output, which frees it with the same default options it was parsed
// with.
struct OutputRelease {
  void operator()(GumboOutput* output) const { gumbo_destroy_output(&kGumboDefaultOptions, output); }
};

// The markup before the first start tag past the limit, and within the byte limit.
std::string_view readPart(std::string_view html) {
  html = html.substr(0, PageLimits::markupBytes);
  std::size_t tags = 0;
  for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
    const char next = at + 1 < html.size() ? html[at + 1] : '\0';
    // A '<' followed by an ASCII letter counts as a start tag; "</", "<!" and "<?" do not. With a
    // limit of 3, the text is cut at the fourth start tag's '<', so the parser never sees that
    // tag.
    const bool startTag = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z');
    if (startTag && ++tags > PageLimits::startTags) {
      return html.substr(0, at);
    }
  }
  return html;
}

// For these kinds the element, its attributes and every descendant are left out, because element()
// returns before it writes anything or visits the children.
bool isDropped(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_FRAME:
    case GUMBO_TAG_FRAMESET:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_APPLET:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_PLAINTEXT:
      return true;
    default:
      return false;
  }
}

// These are written as a start tag alone, with no children and no end tag.
bool isVoid(GumboTag tag) {
  static constexpr std::array voids{GUMBO_TAG_AREA, GUMBO_TAG_BASE,   GUMBO_TAG_BR,       GUMBO_TAG_COL,
                                    GUMBO_TAG_HR,   GUMBO_TAG_IMG,    GUMBO_TAG_INPUT,    GUMBO_TAG_LINK,
                                    GUMBO_TAG_META, GUMBO_TAG_PARAM,  GUMBO_TAG_SOURCE,   GUMBO_TAG_TRACK,
                                    GUMBO_TAG_WBR,  GUMBO_TAG_KEYGEN, GUMBO_TAG_BASEFONT, GUMBO_TAG_BGSOUND};
  for (const GumboTag each : voids) {
    if (each == tag) {
      return true;
    }
  }
  return false;
}

bool isNameCharacter(char character) {
  return (character >= 'a' && character <= 'z') || (character >= '0' && character <= '9') || character == '-' ||
         character == '_' || character == ':';
}

// A tag or attribute name in lower case, nil (empty) when it holds anything
// a name may not.
std::string cleanName(std::string_view name) {
  std::string clean;
  for (char character : name) {
    if (character >= 'A' && character <= 'Z') {
      character = static_cast<char>(character - 'A' + 'a');
    }
    // One bad character empties the whole name. "Data-Id" gives "data-id", but "a b" gives "",
    // which skips an attribute or unwraps an element.
    if (!isNameCharacter(character)) {
      return {};
    }
    clean += character;
  }
  return clean;
}

std::string tagName(const GumboElement& element) {
  if (element.tag != GUMBO_TAG_UNKNOWN) {
    return gumbo_normalized_tagname(element.tag);
  }
  // For an unknown tag, original_tag holds the raw source of the start tag, and
  // gumbo_tag_from_original_text narrows it to the name alone. A null data pointer gives an empty
  // name.
  GumboStringPiece original = element.original_tag;
  gumbo_tag_from_original_text(&original);
  return cleanName(std::string_view(original.data ? original.data : "", original.length));
}

// The longest head of `text` within `budget` bytes that ends on a character.
std::string_view headWithin(std::string_view text, std::size_t budget) {
  if (text.size() <= budget) {
    return text;
  }
  std::size_t end = budget;
  // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut never splits a character. For
  // "aé" (3 bytes) and a budget of 2, text[2] continues é, so the head is "a".
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
    --end;
  }
  return text.substr(0, end);
}

class Writer {
public:
  std::string take() { return std::move(out_); }

  void document(const GumboNode& root) {
    out_ += "<!DOCTYPE html>";
    children(root.v.document.children, 0, false);
  }

private:
  void children(const GumboVector& nodes, std::size_t depth, bool rawText) {
    for (unsigned index = 0; index < nodes.length; ++index) {
      node(*static_cast<const GumboNode*>(nodes.data[index]), depth, rawText);
    }
  }

  void node(const GumboNode& node, std::size_t depth, bool rawText) {
    switch (node.type) {
      case GUMBO_NODE_ELEMENT:
        element(node.v.element, depth);
        break;
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_WHITESPACE:
      case GUMBO_NODE_CDATA:
        text(node.v.text.text, rawText);
        break;
      default:
        break;  // comments, templates' contents
    }
  }

  void element(const GumboElement& element, std::size_t depth) {
    // Elements outside the HTML namespace (SVG, MathML) are dropped with their whole subtree, just
    // as the isDropped kinds are.
    if (element.tag_namespace != GUMBO_NAMESPACE_HTML || isDropped(element.tag)) {
      return;
    }
    const std::string name = tagName(element);
    // An element is unwrapped when its name is empty, when it sits at nestingDepth or deeper, or
    // when startTags elements have already been written. Its text still shows, flattened into the
    // parent.
    const bool kept = !name.empty() && depth < PageLimits::nestingDepth && elements_ < PageLimits::startTags;
    const bool style = element.tag == GUMBO_TAG_STYLE;
    if (!kept) {
      // A style sheet's text is not unwrapped, because outside a style element it would show as
      // page text.
      if (!style) {
        children(element.children, depth, false);
      }
      return;
    }
    ++elements_;
    out_ += '<';
    out_ += name;
    for (unsigned index = 0; index < element.attributes.length; ++index) {
      const auto& attribute = *static_cast<const GumboAttribute*>(element.attributes.data[index]);
      const std::string attributeName = cleanName(attribute.name);
      if (attributeName.empty()) {
        continue;
      }
      out_ += ' ';
      out_ += attributeName;
      out_ += "=\"";
      // Values are escaped for quotes and always written inside double quotes. A bad attribute
      // name skips only that attribute.
      out_ += htmlEscaped(attribute.value, true);
      out_ += '"';
    }
    out_ += '>';
    if (isVoid(element.tag)) {
      return;
    }
    // Depth grows only for kept elements, and a style element's children are written raw.
    children(element.children, depth + 1, style);
    out_ += "</";
    out_ += name;
    out_ += '>';
  }

  void text(std::string_view content, bool styleSheet) {
    // Text and style sheets draw on separate budgets shared by the whole page. Once a budget is
    // spent, headWithin gets 0 and nothing more is written. With textBytes at 10 and 8 already
    // used, "hello" writes "he". The budget counts source bytes, so the escaped output can be
    // longer.
    std::size_t& used = styleSheet ? styleBytes_ : textBytes_;
    const std::size_t limit = styleSheet ? PageLimits::styleBytes : PageLimits::textBytes;
    const std::string_view shown = headWithin(content, limit - used);
    used += shown.size();
    if (!styleSheet) {
      out_ += htmlEscaped(shown);
      return;
    }
    // A style sheet is written raw; "</" may not appear in it.
    for (std::size_t at = 0; at < shown.size(); ++at) {
      out_ += shown[at];
      // "</" is written as "<\/", so no sheet text can end its style element early.
      if (shown[at] == '<' && at + 1 < shown.size() && shown[at + 1] == '/') {
        out_ += '\\';
      }
    }
  }

  std::string out_;
  // Kept elements written so far, checked against startTags; unwrapped elements are not counted.
  std::size_t elements_ = 0;
  std::size_t textBytes_ = 0;
  std::size_t styleBytes_ = 0;
};

}  // namespace

std::string htmlEscaped(std::string_view text, bool attribute) {
  std::string escaped;
  for (const char character : text) {
    switch (character) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += attribute ? "&quot;" : "\"";
        break;
      case '\0':
        break;
      default:
        escaped += character;
    }
  }
  return escaped;
}

std::string boundedMarkup(std::string_view html) {
  const std::string_view part = readPart(html);
  const std::unique_ptr<GumboOutput, OutputRelease> output(
      gumbo_parse_with_options(&kGumboDefaultOptions, part.data(), part.size()));
  Writer writer;
  // With no parse result nothing is written, so the result is an empty string without even the
  // doctype.
  if (output && output->document) {
    writer.document(*output->document);
  }
  return writer.take();
}

}  // namespace platform
