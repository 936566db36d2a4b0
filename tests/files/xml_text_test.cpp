// Titles and file names go into the SVG pictures and the teacher's page as text, never markup.
#include "files/xml_text.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlText, MarkupAndForbiddenControlCharactersNeverReachTheDocument) {
  const struct {
    std::string_view in;
    std::string_view out;
  } cases[] = {
      {"квадрат", "квадрат"},
      {R"(<img src="x.png"> & co)", "&lt;img src=&quot;x.png&quot;&gt; &amp; co"},
      {"a\x01"
       "b\x1f"
       "c",
       "a?b?c"},
      {"tab\tand\r\nbreaks", "tab\tand\r\nbreaks"},
  };
  for (const auto& c : cases) EXPECT_EQ(files::escapeXmlText(c.in), c.out) << c.in;
}

}  // namespace
