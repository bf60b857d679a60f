/*
 * Keeps the form controls of one laid-out page in document order and serves their values, focus,
 * typing, submission and drawing. collect walks the tree from the root into controls_, gives
 * auto-width controls a measured width, and drops a focus index that now falls past the end.
 * typed_ and focused_ hold indexes into controls_, so every other method relies on the list
 * collect last built. value prefers typed text over the markup; insertText and deleteBackward seed
 * typed_ from the value attribute on the first edit. submission and draw read values through
 * value, and widths are measured through the canvas's PageFonts cache.
 */
#include "platform/webkit/page/PageFields.h"

#include <algorithm>
#include <functional>

#include "platform/swift/String.h"
#include "platform/webkit/page/PageCanvas.h"

namespace platform {
namespace {

// Characters a text field's default width holds.
constexpr int fieldWidthInCharacters = 20;
// Room beside a list's longest choice for its arrow.
constexpr int choiceArrowWidth = 16;

// A null tag name becomes an empty view, which matches none of the tags it is compared with.
std::string_view tagOf(const litehtml::element& element) {
  const char* tag = element.get_tagName();
  return tag ? std::string_view(tag) : std::string_view();
}

// An absent attribute and an empty one both give "", so hasAttribute is used where the difference
// matters.
std::string attribute(const litehtml::element& element, const char* name) {
  const char* value = element.get_attr(name);
  return value ? std::string(value) : std::string();
}

bool hasAttribute(const litehtml::element& element, const char* name) { return element.get_attr(name) != nullptr; }

// The type is lowercased. Without one, a <button> counts as "submit" and any other element, select
// and textarea included, as "text".
std::string typeOf(const litehtml::element& control) {
  const std::string type = lowercased(attribute(control, "type"));
  if (type.empty()) {
    return tagOf(control) == "button" ? "submit" : "text";
  }
  return type;
}

bool isControl(const litehtml::element& element) {
  const std::string_view tag = tagOf(element);
  return tag == "input" || tag == "button" || tag == "select" || tag == "textarea";
}

// Preorder depth-first: the element itself first, then each child's subtree in order, skipping
// null children.
void visit(const litehtml::element::ptr& element, const std::function<void(const litehtml::element::ptr&)>& body) {
  body(element);
  const auto count = static_cast<int>(element->get_children_count());
  for (int index = 0; index < count; ++index) {
    if (const auto child = element->get_child(index)) {
      visit(child, body);
    }
  }
}

std::string textOf(litehtml::element& element) {
  std::string text;
  element.get_text(text);
  return text;
}

// The option a list shows and sends: the first one selected, else its first.
litehtml::element::ptr chosenOption(const litehtml::element::ptr& list) {
  litehtml::element::ptr first;
  litehtml::element::ptr selected;
  visit(list, [&](const litehtml::element::ptr& element) {
    if (tagOf(*element) == "option") {
      if (!first) {
        first = element;
      }
      if (!selected && hasAttribute(*element, "selected")) {
        selected = element;
      }
    }
  });
  return selected ? selected : first;
}

std::string optionValue(litehtml::element& option) {
  return hasAttribute(option, "value") ? attribute(option, "value") : textOf(option);
}

std::string buttonLabel(const litehtml::element& control) {
  if (hasAttribute(control, "value")) {
    return attribute(control, "value");
  }
  return typeOf(control) == "reset" ? "Reset" : "Submit";
}

PageFont* fontOf(litehtml::element& element) { return reinterpret_cast<PageFont*>(element.get_font()); }

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "é" (0xC3 0xA9) counts as
// one character.
std::size_t codePointCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

}  // namespace

// Starts with the element itself and climbs through parents, giving null when the root is passed.
litehtml::element::ptr ancestorTagged(litehtml::element::ptr element, std::string_view tag) {
  while (element && tagOf(*element) != tag) {
    element = element->parent();
  }
  return element;
}

// Any input type outside this list is a text field, including password, email, number and unknown
// types.
bool PageFields::isTextField(const litehtml::element& control) {
  if (tagOf(control) != "input") {
    return false;
  }
  static const std::vector<std::string> others{"hidden", "checkbox", "radio", "submit", "reset",
                                               "button", "image",    "file",  "color",  "range"};
  return std::find(others.begin(), others.end(), typeOf(control)) == others.end();
}

bool PageFields::isSubmitButton(const litehtml::element& control) {
  const std::string_view tag = tagOf(control);
  const std::string type = typeOf(control);
  return (tag == "input" && (type == "submit" || type == "image")) || (tag == "button" && type == "submit");
}

void PageFields::collect(const litehtml::element::ptr& root, PageCanvas& canvas) {
  controls_.clear();
  // An empty root leaves the list empty; the focus is not touched on this path.
  if (!root) {
    return;
  }
  visit(root, [&](const litehtml::element::ptr& element) {
    if (isControl(*element)) {
      controls_.push_back(element);
    }
  });
  for (const auto& control : controls_) {
    PageFont* font = fontOf(*control);
    // Controls without a font yet, or with a CSS width of their own, keep the width the layout
    // gave them.
    if (!font || !control->get_css_width().is_predefined()) {
      continue;
    }
    const std::string_view tag = tagOf(*control);
    const std::string type = typeOf(*control);
    int width = 0;
    if (isTextField(*control) || tag == "textarea") {
      // Room for twenty zeros: a "0" 8px wide gives 160px.
      width = canvas.fonts().width(*font, "0") * fieldWidthInCharacters;
    } else if (tag == "input" && (type == "submit" || type == "reset" || type == "button")) {
      width = canvas.fonts().width(*font, buttonLabel(*control));
    } else if (tag == "select") {
      // A list fits its widest option text plus the arrow's room: options 40px and 55px wide give
      // 71px.
      visit(control, [&](const litehtml::element::ptr& element) {
        if (tagOf(*element) == "option") {
          width = std::max(width, canvas.fonts().width(*font, textOf(*element)));
        }
      });
      width += choiceArrowWidth;
    } else {
      // Checkboxes, radios, <button> elements and other types keep their layout width.
      continue;
    }
    litehtml::css_length length;
    length.set_value(static_cast<float>(width), litehtml::css_units_px);
    control->set_css_width(length);
  }
  // A focus index still in range is kept even if the page's controls changed, so it then names
  // whatever control now sits at that place.
  if (focused_ && *focused_ >= controls_.size()) {
    focused_.reset();
  }
}

// Linear search by identity, not by equality of content; an element outside the list gives
// nullopt.
std::optional<std::size_t> PageFields::indexOf(const litehtml::element& control) const {
  for (std::size_t index = 0; index < controls_.size(); ++index) {
    if (controls_[index].get() == &control) {
      return index;
    }
  }
  return std::nullopt;
}

// Climbs from the touched element. The first control met wins; the first label met ends the climb,
// even if it labels nothing.
litehtml::element::ptr PageFields::controlAt(litehtml::element::ptr element) const {
  for (; element; element = element->parent()) {
    if (isControl(*element)) {
      return element;
    }
    if (tagOf(*element) != "label") {
      continue;
    }
    const std::string target = attribute(*element, "for");
    litehtml::element::ptr labelled;
    for (const auto& control : controls_) {
      // A label's for= picks the control with that id; without for=, the control whose nearest
      // label ancestor is this label. The first such control in page order is taken.
      const bool named = !target.empty() && attribute(*control, "id") == target;
      const bool inside = target.empty() && ancestorTagged(control, "label") == element;
      if (named || inside) {
        labelled = control;
        break;
      }
    }
    return labelled;
  }
  return nullptr;
}

// Order of sources: typed text, then a textarea's own text, then a list's chosen option, then the
// value attribute. A control not in the list always falls to the attribute.
std::string PageFields::value(const litehtml::element& control) const {
  if (const auto index = indexOf(control)) {
    if (const auto typed = typed_.find(*index); typed != typed_.end()) {
      return typed->second;
    }
    const std::string_view tag = tagOf(control);
    if (tag == "textarea") {
      return textOf(*controls_[*index]);
    }
    if (tag == "select") {
      const auto option = chosenOption(controls_[*index]);
      return option ? optionValue(*option) : std::string();
    }
  }
  return attribute(control, "value");
}

// Only an enabled, writable text field that collect found takes the focus; anything else, null
// included, clears it.
void PageFields::focus(const litehtml::element::ptr& field) {
  focused_ = field && isTextField(*field) && !hasAttribute(*field, "disabled") && !hasAttribute(*field, "readonly")
                 ? indexOf(*field)
                 : std::nullopt;
}

litehtml::element::ptr PageFields::focused() const { return focused_ ? controls_[*focused_] : nullptr; }

bool PageFields::insertText(std::string_view text) {
  if (!focused_) {
    return false;
  }
  // try_emplace seeds the typed text from the value attribute only the first time the field is
  // edited.
  auto typed = typed_.try_emplace(*focused_, attribute(*controls_[*focused_], "value")).first;
  // A maxlength caps the characters a field takes, as a browser's does.
  const std::string maximum = attribute(*controls_[*focused_], "maxlength");
  // Only a maxlength of one to six digits is honoured, so stoul cannot throw or overflow; anything
  // else leaves the field unlimited. A maxlength of 0 takes nothing.
  const bool capped =
      !maximum.empty() && maximum.size() < 7 &&
      std::all_of(maximum.begin(), maximum.end(), [](char digit) { return digit >= '0' && digit <= '9'; });
  const std::size_t limit = capped ? std::stoul(maximum) : std::string::npos;
  // Appends one code point per pass until the cap: with maxlength 3, "ab" typed and "cde"
  // inserted, only "c" is added. True is returned even when nothing fits.
  std::size_t count = codePointCount(typed->second);
  for (std::size_t at = 0; at < text.size() && count < limit; ++count) {
    // A code point spans its lead byte and the continuation bytes after it.
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
      ++end;
    }
    typed->second.append(text.substr(at, end - at));
    at = end;
  }
  return true;
}

bool PageFields::deleteBackward() {
  if (!focused_) {
    return false;
  }
  auto typed = typed_.try_emplace(*focused_, attribute(*controls_[*focused_], "value")).first;
  std::string& text = typed->second;
  // Pops bytes until a non-continuation byte is popped, so one whole code point goes: "aé" becomes
  // "a". Empty text stays empty and still returns true.
  while (!text.empty()) {
    const bool continuation = (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80;
    text.pop_back();
    if (!continuation) {
      break;
    }
  }
  return true;
}

std::optional<FormSubmission> PageFields::submission(const litehtml::element::ptr& form,
                                                     const litehtml::element::ptr& submitter, const PageCanvas& canvas,
                                                     const URL& page) const {
  if (!form) {
    return std::nullopt;
  }
  FormFields fields;
  for (const auto& control : controls_) {
    // Only controls whose nearest form ancestor is this form take part, and disabled ones never
    // do.
    if (ancestorTagged(control, "form") != form || hasAttribute(*control, "disabled")) {
      continue;
    }
    const std::string name = attribute(*control, "name");
    const std::string type = typeOf(*control);
    const std::string_view tag = tagOf(*control);
    // Unnamed controls, files, image inputs, resets and plain input buttons send nothing.
    if (name.empty() || type == "file" || type == "image" || type == "reset" || (tag == "input" && type == "button")) {
      continue;
    }
    // A submit input or any <button> sends its name and value only when it is the submitter.
    if (isSubmitButton(*control) || tag == "button") {
      if (control == submitter) {
        fields.emplace_back(name, value(*control));
      }
      continue;
    }
    // Checkboxes and radios go by the markup's checked attribute; a checked one without a value
    // sends "on".
    if (type == "checkbox" || type == "radio") {
      if (hasAttribute(*control, "checked")) {
        fields.emplace_back(name, hasAttribute(*control, "value") ? attribute(*control, "value") : "on");
      }
      continue;
    }
    fields.emplace_back(name, value(*control));
  }
  // The submitter's formaction or formmethod, when present, overrides the form's action or method.
  const auto chosen = [&](const char* overriding, const char* own) {
    return submitter && hasAttribute(*submitter, overriding) ? attribute(*submitter, overriding)
                                                             : attribute(*form, own);
  };
  const std::string action = chosen("formaction", "action");
  // An empty action submits to the page's own URL; an action that does not resolve gives no
  // submission.
  const std::optional<URL> target = action.empty() ? std::optional<URL>(page) : canvas.resolve(action);
  if (!target) {
    return std::nullopt;
  }
  return FormSubmission::make(*target, chosen("formmethod", "method"), fields);
}

// Controls are in page order, so this is the form's first submit input, image input or submit
// button.
litehtml::element::ptr PageFields::defaultButton(const litehtml::element::ptr& form) const {
  for (const auto& control : controls_) {
    if (isSubmitButton(*control) && ancestorTagged(control, "form") == form) {
      return control;
    }
  }
  return nullptr;
}

void PageFields::draw(CGContext& context, PageCanvas& canvas) const {
  static const litehtml::web_color placeholderColor(117, 117, 117);
  static const litehtml::web_color focusColor(0, 122, 255);
  for (std::size_t index = 0; index < controls_.size(); ++index) {
    litehtml::element& control = *controls_[index];
    PageFont* font = fontOf(control);
    const litehtml::position box = control.get_placement();
    // Controls with no font, not displayed, hidden or with an empty box are skipped.
    if (!font || control.get_display() == litehtml::display_none || !control.is_visible() || box.width <= 0 ||
        box.height <= 0) {
      continue;
    }
    const std::string_view tag = tagOf(control);
    const std::string type = typeOf(control);
    const litehtml::web_color color = control.get_color("color", true, litehtml::web_color(0, 0, 0));
    // Centres the text's ascent plus descent in the box: y 10, height 20, ascent 12, descent 4 put
    // the baseline at 24.
    const CGFloat baseline = box.y + (box.height - font->ascent - font->descent) / 2.0 + font->ascent;
    const bool focused = focused_ == index;
    // Each control's clip and colours are scoped by this save and the restore at the loop's end.
    context.saveGState();
    // The box widened by the left and right padding, full box height.
    const CGRect field{{static_cast<CGFloat>(box.x - control.padding_left()), static_cast<CGFloat>(box.y)},
                       {static_cast<CGFloat>(box.width + control.padding_left() + control.padding_right()),
                        static_cast<CGFloat>(box.height)}};
    if (focused) {
      // Negative insets grow the ring one pixel past the border on every side; it is stroked
      // before the clip so the clip cannot cut it.
      const CGRect ring = field.insetBy(-control.border_left() - 1, -control.padding_top() - control.border_top() - 1);
      context.setStrokeColor(CGColor(CGColorSpace::extendedSRGB, {0, 122 / 255.0, 1, 1}));
      context.setLineWidth(2);
      context.addRect(ring);
      context.strokePath();
    }
    context.addRect(field);
    context.clip();
    if (isTextField(control)) {
      const std::string shown = value(control);
      const bool secret = type == "password";
      std::string text = shown;
      if (secret) {
        text.clear();
        // A password shows one bullet per code point typed.
        for (std::size_t count = codePointCount(shown); count > 0; --count) {
          text += "\u2022";
        }
      }
      // The placeholder shows only when the field is empty, and the caret then stays at its start.
      const bool placeholder = text.empty() && hasAttribute(control, "placeholder");
      const std::string drawn = placeholder ? attribute(control, "placeholder") : text;
      const int width = canvas.fonts().width(*font, drawn);
      // A field keeps the end of its text and the caret in view.
      const CGFloat shift = focused ? std::min(0, box.width - width - 2) : 0;
      canvas.drawText(context, drawn, *font, placeholder ? placeholderColor : color, {box.x + shift, baseline});
      if (focused) {
        context.setFillColor(CGColor(CGColorSpace::extendedSRGB,
                                     {focusColor.red / 255.0, focusColor.green / 255.0, focusColor.blue / 255.0, 1}));
        // The caret is 1.5px wide, one pixel after the text's end, spanning ascent plus descent.
        const CGFloat caret = box.x + shift + (placeholder ? 0 : width) + 1;
        context.fill({{caret, baseline - font->ascent}, {1.5, static_cast<CGFloat>(font->ascent + font->descent)}});
      }
    } else if (tag == "input" && (type == "submit" || type == "reset" || type == "button")) {
      const std::string label = buttonLabel(control);
      const int width = canvas.fonts().width(*font, label);
      // A button's label is centred horizontally in its box.
      canvas.drawText(context, label, *font, color, {box.x + (box.width - width) / 2.0, baseline});
    } else if (tag == "input" && (type == "checkbox" || type == "radio") && hasAttribute(control, "checked")) {
      context.setFillColor(
          CGColor(CGColorSpace::extendedSRGB, {color.red / 255.0, color.green / 255.0, color.blue / 255.0, 1}));
      // A checked box gets a filled square inset a quarter of its smaller side, at least 2px: a
      // 16×16 box gets an 8×8 square.
      const CGFloat inset = std::max(2, std::min(box.width, box.height) / 4);
      context.fill(CGRect{{static_cast<CGFloat>(box.x), static_cast<CGFloat>(box.y)},
                          {static_cast<CGFloat>(box.width), static_cast<CGFloat>(box.height)}}
                       .insetBy(inset, inset));
    } else if (tag == "select") {
      const auto option = chosenOption(controls_[index]);
      const std::string label = option ? textOf(*option) : std::string();
      canvas.drawText(context, label, *font, color, {static_cast<CGFloat>(box.x), baseline});
      // The arrow sits 4px into the 16px room collect added beside the longest option.
      canvas.drawText(context, "\u25BE", *font, color, {box.x + box.width - choiceArrowWidth + 4.0, baseline});
    }
    context.restoreGState();
  }
}

}  // namespace platform
