// Fixed-width columns, field patterns, number formats and HTML escaping of report texts.
#include <gtest/gtest.h>

#include "reports/modReportFormat.h"

namespace marvolt {
namespace {

TEST(ReportFormat, ExpandStringCutsOrPadsToTheExactLength) {
  struct Case {
    const char* text;
    int length;
    bool left;
    const char* expected;
  } cases[] = {
      {"Smith", 8, true, "Smith   "},
      {"Smith", 8, false, "   Smith"},
      {"Smithson", 5, true, "Smith"},
      {"Smithson", 5, false, "thson"},
      {"Smith", 5, true, "Smith"},
      {"", 3, true, "   "},
      {"abc", 0, false, ""},
      // Widths count characters: an accented letter is one column, and a cut never splits it.
      {"Zoë", 5, true, "Zoë  "},
      {"Renée", 4, true, "René"},
      {"Éric", 3, false, "ric"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExpandString(c.text, c.length, c.left), c.expected) << c.text << " in " << c.length;
}

// A note or a category cut to its field keeps whole characters and never gains padding.
TEST(ReportFormat, CutTextKeepsWholeCharactersAndAddsNoPadding) {
  struct Case {
    const char* text;
    int length;
    const char* expected;
  } cases[] = {
      {"Smith", 8, "Smith"},    {"Smithson", 5, "Smith"}, {"", 3, ""},
      {"Renée Ö", 4, "René"},   {"Renée", 5, "Renée"},    {"abc", -1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CutText(c.text, c.length), c.expected) << c.text << " in " << c.length;
}

TEST(ReportFormat, PatternsPlaceTheTextAroundTheirOwnCharacters) {
  struct Case {
    const char* text;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"7", "@@@", "  7"},
      {"7", "!@@@", "7  "},
      {"", "@@@@", "    "},
      {"12", "@@@ %", " 12 %"},
      {"12", "!@@@ %", "12  %"},
      {"42", "@@ = @@", "   = 42"},
      {"abcd", "@@ = @@", "ab = cd"},
      {"Jo", "!@@@@=", "Jo  ="},
      // A text longer than the field is kept whole.
      {"12345", "@@@", "12345"},
      {"12345", "!@@@", "12345"},
      {"12345", "@@@%", "12345%"},
      {"12345", "!@@@ x", "12345 x"},
      {"Zoë", "@@@@", " Zoë"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatPattern(c.text, c.pattern), c.expected) << c.text << " in " << c.pattern;
}

TEST(ReportFormat, NumbersHaveTwoDecimalsRoundedHalfAwayFromZero) {
  struct Case {
    double value;
    const char* expected;
  } cases[] = {
      {0, "0.00"},       {0.5, "0.50"},      {12.345, "12.35"}, {-12.345, "-12.35"}, {1.005, "1.01"},
      {2.675, "2.68"},   {-0.001, "0.00"},   {999.999, "1000.00"}, {0.125, "0.13"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTwoDecimals(c.value), c.expected) << c.value;
  // A Single is rounded as the decimal it reads as.
  EXPECT_EQ(FormatTwoDecimals(2.345f), "2.35");
  EXPECT_EQ(FormatNumberPattern(56.25, "@@@@@@"), " 56.25");
  EXPECT_EQ(FormatNumberPattern(100.0f, "@@@@@@%"), "100.00%");
  EXPECT_EQ(FormatNumberPattern(1234.5, "@@@@"), "1234.50");
}

TEST(ReportFormat, HtmlEscapeWritesMarkupCharactersAsEntities) {
  EXPECT_EQ(HtmlEscape("Tom <&\"> Jones"), "Tom &lt;&amp;&quot;&gt; Jones");
  EXPECT_EQ(HtmlEscape("&amp;"), "&amp;amp;");
  EXPECT_EQ(HtmlEscape("O'Neill"), "O'Neill");
  EXPECT_EQ(TextWidth("Zoë Brontë"), 10u);
}

}  // namespace
}  // namespace marvolt
