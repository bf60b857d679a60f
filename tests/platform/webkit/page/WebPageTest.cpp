/*
 * Drives a WebPage directly. open builds one at a fixed address, records in loads each resource it
 * asks to fetch, and lays it out 390 wide. rows wraps a body in a style sheet that stacks .row
 * elements as 40-point blocks, and row(i) is a point inside the i-th block, so each tap hits a
 * known element. Tests check what a tap returns (a link, a new-window flag, a form submission),
 * how typing edits the focused field, and the method, address and body a form sends.
 */
#include "platform/webkit/page/WebPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/MainLoopTest.h"

// A page laid out and acted on as a person would: taps on links, fields and
// buttons, typing, and what its forms send.
namespace platform {
namespace {

URL url(const std::string& text) { return *URL::fromString(text); }

// Blocks of known height from the top, so that a point names one of them.
std::string rows(const std::string& body) {
  // Zero margins and padding, plus borderless 300-wide inputs and buttons, make each row exactly
  // 40 tall and wide enough to cover x = 20.
  return "<html><head><style>body { margin: 0; } .row { display: block; height: 40px; margin: 0; padding: 0; }"
         " input.row, button.row { width: 300px; border: 0; padding: 0; }</style></head><body>" +
         body + "</body></html>";
}

// The middle of row index: row(0) is (20, 20) and row(2) is (20, 100).
CGPoint row(int index) { return {20, 40.0 * index + 20}; }

class WebPageTest : public morvik::testing::MainLoopTest {
protected:
  // The default address has a /dir/ directory and a query, which relative links and forms without
  // an action resolve against.
  std::unique_ptr<WebPage> open(const std::string& html, const std::string& at = "https://id.stand.test/dir/page?x=1") {
    auto page = std::make_unique<WebPage>(
        url(at), html,
        [this](const URL& asked, PageResources::LoadCompletion) { loads.push_back(asked.absoluteString()); }, [] {});
    page->layout({390, 700});
    return page;
  }

  static std::string bodyOf(const FormSubmission& submission) {
    return submission.body ? std::string(submission.body->stringView()) : "(none)";
  }

  std::vector<std::string> loads;
};

TEST_F(WebPageTest, ALinkTapNavigatesToItsResolvedTargetAndOnlyAWindowTargetAsksForANewWindow) {
  struct Case {
    std::string anchor;
    std::optional<std::string> link;
    bool newWindow;
  };
  // Each href resolves against the page: next?y=2 lands in /dir/ and /top at the root. Only target
  // _blank sets newWindow. A non-http scheme still comes back as a link, while a javascript: href,
  // an anchor without href and plain text give none. Tapping the span finds its enclosing anchor.
  const std::vector<Case> cases{
      {"<a class=row href=\"next?y=2\">next</a>", "https://id.stand.test/dir/next?y=2", false},
      {"<a class=row href=\"/top\"><span>nested</span></a>", "https://id.stand.test/top", false},
      {"<a class=row href=\"https://other.test/\" target=\"_blank\">away</a>", "https://other.test/", true},
      {"<a class=row href=\"/self\" target=\"_self\">self</a>", "https://id.stand.test/self", false},
      {"<a class=row href=\"partner-app://cb?code=1\">app</a>", "partner-app://cb?code=1", false},
      {"<a class=row href=\"javascript:go()\">script</a>", std::nullopt, false},
      {"<a class=row>no target</a>", std::nullopt, false},
      {"<div class=row>text</div>", std::nullopt, false},
  };
  for (const auto& [anchor, link, newWindow] : cases) {
    const auto page = open(rows(anchor));
    const PageTap tap = page->tap(row(0));
    EXPECT_EQ(tap.link ? std::optional(tap.link->absoluteString()) : std::nullopt, link) << anchor;
    EXPECT_EQ(tap.newWindow, newWindow) << anchor;
    EXPECT_FALSE(tap.submission) << anchor;
  }
}

TEST_F(WebPageTest, ABaseElementChangesWhereLinksLead) {
  const auto page = open(
      "<html><head><base href=\"https://cdn.test/base/\"><style>body{margin:0}"
      "a{display:block;height:40px}</style></head><body><a href=\"x\">x</a></body></html>");

  // The base element's href replaces the page's directory, so x resolves under /base/.
  EXPECT_EQ(page->tap(row(0)).link, url("https://cdn.test/base/x"));
}

TEST_F(WebPageTest, TypedTextGoesIntoTheTappedFieldAndTheSubmitButtonSendsTheFormAsABrowserDoes) {
  const auto page = open(rows(R"(<form method="post" action="/login?from=page">
<input type="hidden" name="flow" value="a b&c">
<input class=row type="text" name="login" value="pre">
<label class=row>Password <input type="password" name="password"></label>
<button class=row type="submit" name="action" value="go">Sign in</button>
<input type="checkbox" name="remember" value="yes" checked>
<input type="checkbox" name="unchecked">
<input type="text" name="off" value="x" disabled>
<input type="text" value="nameless">
<select name="lang"><option value="en">English</option><option selected>Русский</option></select>
<textarea name="note">two words</textarea>
<button type="submit" name="other" value="no">Other</button>
</form>)"));

  // Focuses the login field holding pre; one delete leaves pr, and typing then makes prmo + ✓.
  page->tap(row(0));
  ASSERT_TRUE(page->hasFocusedField());
  page->deleteBackward();
  page->insertText("mo + ✓");
  page->tap(row(1));  // the label's text gives its field the focus
  page->insertText("pässwörd");
  page->deleteBackward();
  // Row 2 is the submit button named action, so only action=go is sent, not the other button's
  // pair.
  const PageTap tap = page->tap(row(2));

  EXPECT_EQ(page->fieldValueAt(row(0)), "prmo + ✓");
  ASSERT_TRUE(tap.submission);
  EXPECT_EQ(tap.submission->method, "POST");
  EXPECT_EQ(tap.submission->url, url("https://id.stand.test/login?from=page"));
  // Pairs come in document order, form-urlencoded as UTF-8: a space becomes +, + becomes %2B and &
  // becomes %26. The password lost its last letter to the delete. Unchecked, disabled and nameless
  // fields are left out, and a selected option without a value sends its text.
  EXPECT_EQ(bodyOf(*tap.submission),
            "flow=a+b%26c&login=prmo+%2B+%E2%9C%93&password=p%C3%A4ssw%C3%B6r&action=go&remember=yes&lang=%D0%A0%D1%83"
            "%D1%81%D1%81%D0%BA%D0%B8%D0%B9&note=two+words");
  EXPECT_FALSE(page->hasFocusedField());
}

TEST_F(WebPageTest, AGetFormPutsItsFieldsInTheActionsQueryAndKeepsItsFragment) {
  struct Case {
    std::string form;
    std::string target;
  };
  // The fields replace the action's query (old=1 goes) while #top stays. With no action, the
  // page's own address is used with a new query. formmethod and formaction on the button override
  // the form's post and action.
  const std::vector<Case> cases{
      {R"(<form action="/find?old=1#top"><input type="hidden" name="q" value="a b"><button class=row>Go</button></form>)",
       "https://id.stand.test/find?q=a+b#top"},
      {R"(<form><input type="hidden" name="q" value="x"><button class=row>Go</button></form>)",
       "https://id.stand.test/dir/page?q=x"},
      {R"(<form method="post"><input type="hidden" name="q" value="x"><button class=row formmethod="get" formaction="/b">Go</button></form>)",
       "https://id.stand.test/b?q=x"},
  };
  for (const auto& [form, target] : cases) {
    const auto page = open(rows(form));
    const PageTap tap = page->tap(row(0));
    ASSERT_TRUE(tap.submission) << form;
    EXPECT_EQ(tap.submission->method, "GET") << form;
    EXPECT_EQ(tap.submission->url.absoluteString(), target) << form;
    EXPECT_FALSE(tap.submission->body) << form;
  }
}

TEST_F(WebPageTest, TheReturnKeySubmitsTheFocusedFieldsFormAndOnlyAFocusedFieldTakesText) {
  const auto page = open(rows(R"(<form method="post" action="/send"><input class=row name="code" maxlength="4">
<input class=row name="readonly" readonly value="r"><input type="submit" name="ok" value="OK"></form>)"));

  // With no field focused, the text goes nowhere and nothing is submitted; a readonly field does
  // not take the focus either.
  EXPECT_FALSE(page->insertText("lost"));
  page->tap(row(1));
  EXPECT_FALSE(page->hasFocusedField());
  page->tap(row(0));
  ASSERT_TRUE(page->hasFocusedField());
  // maxlength 4 keeps 1234. The newline submits the form, which also sends the readonly field's
  // value and the submit input's pair.
  const auto submission = page->insertText("123456\n");

  ASSERT_TRUE(submission);
  EXPECT_EQ(bodyOf(*submission), "code=1234&readonly=r&ok=OK");
}

TEST_F(WebPageTest, PicturesAndStyleSheetsLoadOnceEachByTheirAbsoluteAddressAndOnlyOverHttp) {
  open(R"(<html><head><link rel="stylesheet" href="/s.css"></head><body>
<img src="a.png"><img src="a.png"><img src="https://cdn.test/b.png"><img src="data:image/png;base64,AAAA">
<div style="background-image: url(bg.png); height: 10px"></div></body></html>)");

  // The list is in document order, each address once. The repeated a.png is asked for once, the
  // data: image not at all, and the background image from the inline style is included.
  EXPECT_EQ(loads, (std::vector<std::string>{"https://id.stand.test/s.css", "https://id.stand.test/dir/a.png",
                                             "https://cdn.test/b.png", "https://id.stand.test/dir/bg.png"}));
}

}  // namespace
}  // namespace platform
