// Rich text written for the formatting the rich-text window offers.
#include <gtest/gtest.h>

#include "reports/RtfWriter.h"

namespace marvolt {
namespace {

TEST(WriteRtf, FormattingAlignmentAndFonts) {
  RtfRun plain{"1  Ann", "Courier New", 20};
  RtfRun bold{"Ranks", "Arial", 28, true};
  RtfRun mixed{"note", "Courier New", 21, false, true, true, true};
  std::string rtf = WriteRtf({{RtfAlign::Center, {bold}}, {RtfAlign::Left, {plain, mixed}}, {RtfAlign::Right, {}}});
  EXPECT_EQ(rtf,
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Courier New;}}\n"
            "\\uc1\\pard\\qc{\\f0\\fs28\\b Ranks}\\par\n"
            "\\pard\\ql{\\f1\\fs20 1  Ann}{\\f1\\fs21\\i\\ul\\caps note}\\par\n"
            "\\pard\\qr\\par\n"
            "}\n");
}

TEST(WriteRtf, TextIsEscaped) {
  struct Case {
    const char* text;
    const char* written;
  } cases[] = {
      {"a\\b{c}d", "a\\\\b\\{c\\}d"},
      {"Zo\xC3\xAB \xC2\xA3" "5 \xE2\x82\xAC", "Zo\\'eb \\'a35 \\'80"},  // Windows-1252 characters
      {"\xE2\x86\x92", "\\u8594?"},                                       // an arrow: not in the code page
      {"\xEF\xBF\xBF", "\\u-1?"},                                         // U+FFFF as a signed number
      {"\xF0\x9F\x82\xA1", "\\u-10180?\\u-9055?"},                        // a playing card: two surrogates
      {"a\tb\x01", "a\\tab b"},
  };
  for (const auto& c : cases) {
    std::string rtf = WriteRtf({{RtfAlign::Left, {{c.text}}}});
    std::string body = rtf.substr(rtf.find("\\fs20 ") + 6);
    EXPECT_EQ(body.substr(0, body.find("}\\par")), c.written) << c.text;
  }
  // A font name is escaped as text is.
  EXPECT_NE(WriteRtf({{RtfAlign::Left, {{"x", "My{Font}"}}}}).find("\\fnil My\\{Font\\};"), std::string::npos);
}

}  // namespace
}  // namespace marvolt
