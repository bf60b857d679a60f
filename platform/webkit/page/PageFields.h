#pragma once

#include <litehtml/litehtml.h>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/coregraphics/CGContext.h"
#include "platform/webkit/page/FormSubmission.h"

namespace platform {

class PageCanvas;

// The form controls of one laid-out page, in the page's order (input,
// button, select, textarea): what was typed into each, which text field has
// the focus, what a form sends, and how each control shows its value, which
// the layout library leaves to its host. Typed text and the focus are kept
// by a control's place in that order, so they outlive a new layout of the
// same page. Main thread only.
class PageFields {
public:
  // Finds the controls of the page anew and gives those without a width of their own one that fits them.
  void collect(const litehtml::element::ptr& root, PageCanvas& canvas);

  // The control an element under a finger stands for: itself, the control
  // of the label it is in, or nil.
  litehtml::element::ptr controlAt(litehtml::element::ptr element) const;
  static bool isTextField(const litehtml::element& control);
  static bool isSubmitButton(const litehtml::element& control);

  // The value a control shows and sends.
  std::string value(const litehtml::element& control) const;
  void focus(const litehtml::element::ptr& field);
  void clearFocus() { focused_.reset(); }
  litehtml::element::ptr focused() const;
  // Typing into the focused field; false without one.
  bool insertText(std::string_view text);
  bool deleteBackward();

  // What `form` sends when `submitter` (or nothing) submits it; `page` is the page's own URL.
  std::optional<FormSubmission> submission(const litehtml::element::ptr& form, const litehtml::element::ptr& submitter,
                                           const PageCanvas& canvas, const URL& page) const;
  // The form's first submit button, which the return key presses.
  litehtml::element::ptr defaultButton(const litehtml::element::ptr& form) const;

  // Draws each shown control's value over the laid-out page.
  void draw(CGContext& context, PageCanvas& canvas) const;

private:
  std::optional<std::size_t> indexOf(const litehtml::element& control) const;

  std::vector<litehtml::element::ptr> controls_;
  std::map<std::size_t, std::string> typed_;
  std::optional<std::size_t> focused_;
};

// The element's nearest ancestor (itself included) of that tag, or nil.
litehtml::element::ptr ancestorTagged(litehtml::element::ptr element, std::string_view tag);

}  // namespace platform
