/*
 * Table-driven checks of the text helpers: trimming a named set of characters, writing CSV fields
 * and lines, and parsing whole numbers, decimals and truth values. The parsers return success and
 * write through a reference. Each parse test therefore presets that output, to -99 or to both
 * false and true, and requires a refused text to leave it unchanged.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "platform/text.h"

namespace marvolt {
namespace {

TEST(Text, TrimTakesOnlyTheNamedCharactersFromTheEnds) {
  struct Case {
    // chars is a set, so any mix of its members goes from either end. The row built with explicit
    // lengths loses a space and two NUL bytes, which a plain literal would have dropped.
    std::string in, chars, out;
  } cases[] = {
      {"  Anne Bell \t", " \t", "Anne Bell"},  // inner spaces stay
      {" \t ", " \t", ""},
      {"", " \t", ""},
      {"\tA\t", " ", "\tA\t"},  // tabs are kept when only spaces are named
      {std::string("x \0\0", 4), std::string(" \0", 2), "x"},
      {"\r\n12\r\n", " \t\r\n", "12"},
  };
  for (const auto& c : cases) EXPECT_EQ(Trim(c.in, c.chars), c.out) << '"' << c.in << '"';
  // Only spaces are named: the front space goes, the tab then stops trimming, and both trailing
  // spaces go.
  EXPECT_EQ(TrimSpaces(" \tA  "), "\tA");
}

TEST(Text, CsvQuotesOnlyFieldsThatNeedIt) {
  struct Case {
    std::string field, written;
  } cases[] = {
      {"Anne Bell", "Anne Bell"},
      {"", ""},
      {" padded ", " padded "},  // spaces are data, not quoted
      {"Bell, Anne", "\"Bell, Anne\""},
      {"6\" Pairs", "\"6\"\" Pairs\""},
      {"\"", "\"\"\"\""},
      {"line\nbreak", "\"line\nbreak\""},
      {"line\rbreak", "\"line\rbreak\""},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvField(c.field), c.written) << c.field;
  // A field is quoted only for a comma, quote, CR or LF, with inner quotes doubled; the empty
  // third field leaves just ",,".
  EXPECT_EQ(CsvLine({"1", "Bell, Anne", "", "x\"y"}), "1,\"Bell, Anne\",,\"x\"\"y\"");
  // A trailing empty field still costs its comma, so three fields give two commas.
  EXPECT_EQ(CsvLine(std::vector<std::string>{"a", "b\r\n", ""}), "a,\"b\r\n\",");
  EXPECT_EQ(CsvLine(std::vector<std::string>{}), "");
}

TEST(Text, WholeNumbers) {
  struct Case {
    std::string text;
    bool ok;
    long long value;
  } cases[] = {
      {"42", true, 42},        {" 42\t", true, 42},  {"+7", true, 7},    {"-7", true, -7},
      {"007", true, 7},        {"", false, 0},       {"  ", false, 0},   {"+", false, 0},
      {"-", false, 0},         {"1.5", false, 0},    {"12a", false, 0},  {"1 2", false, 0},
      {"+-3", false, 0},       {"0x10", false, 0},   {"1e3", false, 0},
      {"9223372036854775807", true, LLONG_MAX},      {"9223372036854775808", false, 0},
  };
  for (const auto& c : cases) {
    long long v = -99;
    EXPECT_EQ(ParseWholeNumber(c.text, v), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(v, c.ok ? c.value : -99) << '"' << c.text << "\": a refused text leaves the value alone";
  }
  // The range is the target type's.
  int i = 0;
  // The limit comes from the reference's type: 2147483648 overflows int, and -1 is refused for
  // uint8_t rather than wrapped to 255.
  EXPECT_TRUE(ParseWholeNumber("2147483647", i));
  EXPECT_FALSE(ParseWholeNumber("2147483648", i));
  std::uint8_t b = 0;
  EXPECT_TRUE(ParseWholeNumber("255", b));
  EXPECT_FALSE(ParseWholeNumber("256", b));
  EXPECT_FALSE(ParseWholeNumber("-1", b));
}

TEST(Text, Decimals) {
  struct Case {
    std::string text;
    bool ok;
    double value;
  } cases[] = {
      {"1.5", true, 1.5}, {" -2 ", true, -2}, {"+0.25", true, 0.25}, {"1e3", true, 1000}, {".5", true, 0.5},
      {"", false, 0},     {"1,5", false, 0},  {"1.5x", false, 0},    {"inf", false, 0},   {"nan", false, 0},
      {"1e999", false, 0},
  };
  for (const auto& c : cases) {
    double v = -99;
    EXPECT_EQ(ParseDecimal(c.text, v), c.ok) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(v, c.ok ? c.value : -99) << '"' << c.text << '"';
  }
}

TEST(Text, TruthValues) {
  struct Case {
    std::string text;
    bool ok, on;
  } cases[] = {
      {"True", true, true},   {"TRUE", true, true},    {" true ", true, true}, {"-1", true, true},
      {"1", true, true},      {"Yes", true, true},     {"2", true, true},      {"0.5", true, true},
      {"False", true, false}, {"false", true, false},  {"0", true, false},     {"No", true, false},
      {"", true, false},      {"  ", true, false},     {"0.0", true, false},   {"on", false, false},
      {"Truth", false, false}, {"1x", false, false},
  };
  for (const auto& c : cases) {
    // Both starting values are tried, so a refused text is shown to leave either one alone.
    for (bool before : {false, true}) {
      bool on = before;
      EXPECT_EQ(ParseTrueFalse(c.text, on), c.ok) << '"' << c.text << '"';
      EXPECT_EQ(on, c.ok ? c.on : before) << '"' << c.text << '"';
    }
  }
}

}  // namespace
}  // namespace marvolt
