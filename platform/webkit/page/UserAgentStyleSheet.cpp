/*
 * Holds the web view's base style sheet as one raw string literal. WebPage's Document hands it to
 * the layout library as the master sheet when it is built, so it applies under every page's own
 * rules and under every sheet PageResources loads.
 */
#include "platform/webkit/page/UserAgentStyleSheet.h"

namespace platform {

// Sizes in em follow the parent's font size: an h1 inside a 16px body is 32px tall. Nested lists
// switch to circle bullets and lose their outer margin. Hidden inputs carry !important, so no page
// rule can show them. Options and optgroups are not laid out at all. Form controls get a fixed
// 13px font and plain borders so they show before any page styles them. A page's `pre` keeps its
// white space, which is what plainText relies on.
const char* const userAgentStyleSheet = R"css(
html { display: block; }
head, style, script, title, meta, link, base, template, datalist, area, param, source, track { display: none; }
body { display: block; margin: 8px; }
address, article, aside, blockquote, dd, details, dialog, div, dl, dt, fieldset, figcaption, figure, footer,
form, header, hgroup, main, nav, ol, p, pre, section, summary, ul, center, legend { display: block; }
h1, h2, h3, h4, h5, h6 { display: block; font-weight: bold; }
h1 { font-size: 2em; margin: 0.67em 0; }
h2 { font-size: 1.5em; margin: 0.83em 0; }
h3 { font-size: 1.17em; margin: 1em 0; }
h4 { margin: 1.33em 0; }
h5 { font-size: 0.83em; margin: 1.67em 0; }
h6 { font-size: 0.67em; margin: 2.33em 0; }
p, blockquote, figure, dl, pre { margin: 1em 0; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
dd { margin-left: 40px; }
ul, ol { margin: 1em 0; padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
li { display: list-item; }
ul ul, ol ul { list-style-type: circle; margin: 0; }
ol ol, ul ol { margin: 0; }
hr { display: block; height: 0; margin: 0.5em 0; border-top: 1px solid #c0c0c0; }
pre, code, kbd, samp, tt { font-family: monospace; }
pre { white-space: pre; }
b, strong, th { font-weight: bold; }
i, em, cite, var, dfn, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }
center { text-align: center; }
a:link, a[href] { color: #0066cc; text-decoration: underline; }
img { display: inline-block; }
table { display: table; border-spacing: 2px; border-collapse: separate; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; vertical-align: inherit; }
th { text-align: center; }
caption { display: table-caption; text-align: center; }
col { display: table-column; }
colgroup { display: table-column-group; }
fieldset { margin: 0 2px; padding: 0.35em 0.75em 0.625em; border: 2px groove #c0c0c0; }
label { display: inline; }
input, button, select, textarea { display: inline-block; font-size: 13px; }
input { height: 1.25em; padding: 2px 4px; border: 1px solid #767676; background-color: #ffffff; color: #000000; }
input[type=hidden] { display: none !important; }
[hidden] { display: none; }
input[type=checkbox], input[type=radio] { width: 13px; height: 13px; padding: 0; margin: 3px 4px; }
input[type=submit], input[type=button], input[type=reset], button {
  padding: 2px 8px; border: 1px solid #767676; border-radius: 4px; background-color: #efefef; color: #000000;
  text-align: center;
}
button { height: auto; }
textarea { border: 1px solid #767676; padding: 2px; white-space: pre; font-family: monospace; }
select { border: 1px solid #767676; padding: 1px 4px; background-color: #ffffff; }
option, optgroup { display: none; }
)css";

}  // namespace platform
