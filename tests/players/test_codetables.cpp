// The organisation, rank, grade and county tables.
#include <gtest/gtest.h>

#include "players/modCodeTables.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

struct RankCase {
  const char* org;
  int position;
  const char* title;
};

// Each row pairs an organisation and a position with the title `MasterPointLevel` should give. For
// Zeltan, 48 is the last named position, and both 49 and -1 fall back to "Unranked". ACBL at 60
// and SAF at 11 instead give an empty text, as does the unknown "XYZ" even at position 0. The WBU
// row expects the same title as Zeltan at position 26.
TEST(MasterPointLevel, TitlesByOrganisation) {
  const RankCase cases[] = {
      {"Zeltan", 0, "Unranked"},
      {"Zeltan", 7, "Advanced Master"},
      {"Zeltan", 9, "2* Master"},
      {"Zeltan", 13, "Tournament Master"},
      {"Zeltan", 17, "4* Tournament Master"},
      {"Zeltan", 18, "5*+ Tournament Master"},
      {"Zeltan", 19, "Premier Master"},
      {"Zeltan", 24, "5*+ Premier Master"},
      {"Zeltan", 25, "Premier Tournament Master"},
      {"Zeltan", 26, "1* Premier Tournament Master"},
      {"Zeltan", 29, "4* Premier Tournament Master"},
      {"Zeltan", 30, "5*+ Premier Tournament Master"},
      {"Zeltan", 31, "Regional Master"},
      {"Zeltan", 35, "4* Regional Master"},
      {"Zeltan", 36, "5*+ Regional Master"},
      {"Zeltan", 37, "Premier Regional Master"},
      {"Zeltan", 42, "5*+ Premier Regional Master"},
      {"Zeltan", 43, "National Master"},
      {"Zeltan", 48, "Premier Grand Master"},
      {"Zeltan", 49, "Unranked"},
      {"Zeltan", -1, "Unranked"},
      {"WBU", 26, "1* Premier Tournament Master"},
      {"SBU", 11, "Senior Master"},
      {"SBU", 21, "Grand Master"},
      {"SBU", 60, "Unranked"},
      {"ACBL", 13, "Grand Life Master"},
      {"ACBL", 60, ""},
      {"CBF", 0, "Unranked"},
      {"CBF", 1, "Club"},
      {"CBF", 9, "Tornament Master"},
      {"CBF", 14, "Grand Master"},
      {"CBF", 15, "Unranked"},
      {"CBAI", 3, "Intermediate 'B1'"},
      {"CBAI", 2, "Intermediate 'B2'"},
      {"SAF", 10, "GrandMaster"},
      {"SAF", 11, ""},
      {"ABF", 4, "** Local"},
      {"ABF", 20, "Diamond Grand"},
      {"PBF", 12, "1S"},
      {"FSB", 3, "Maitre National"},
      {"FVB", 6, "Gran Maestro"},
      {"XYZ", 0, ""},
  };
  // The organisation and position are streamed so that a failure names its row; the loop alone
  // would not show which one failed.
  for (const auto& c : cases)
    EXPECT_EQ(MasterPointLevel(c.position, c.org), c.title) << c.org << " " << c.position;
}

TEST(RankTitles, ChoiceListsKeepTheirOwnSpelling) {
  // The choice lists are not the report titles: these differences are the system's own.
  const auto& z = RankTitles("Zeltan");
  // The size is asserted rather than expected because the reads below go as far as index 41 and
  // must not run past a shorter list.
  ASSERT_EQ(z.size(), 49u);
  EXPECT_EQ(z[18], "5+* Tournament Master");
  EXPECT_EQ(z[25], "Premier Tourn Master");
  EXPECT_EQ(z[27], "2* Premier Tourn Master");
  EXPECT_EQ(z[41], "4* Premier Regional Master");
  EXPECT_EQ(RankTitles("SBU").size(), 22u);
  EXPECT_EQ(RankTitles("ACBL").size(), 14u);
  EXPECT_EQ(RankTitles("CBF").size(), 15u);
  EXPECT_EQ(RankTitles("FSB").size(), 4u);
  EXPECT_EQ(RankTitles("FVB").size(), 7u);
  EXPECT_EQ(RankTitles("PBF").size(), 13u);
  EXPECT_EQ(RankTitles("SAF").size(), 11u);
  EXPECT_EQ(RankTitles("ABF").size(), 21u);
  // The assertion guards the read at index 3 on the next line.
  ASSERT_EQ(RankTitles("CBAI").size(), 11u);
  EXPECT_EQ(RankTitles("CBAI")[3], "Intermdiate 'B1'");
  // An unknown organisation gives an empty list rather than failing.
  EXPECT_TRUE(RankTitles("XYZ").empty());
}

TEST(MPCode, ZeltanCodesAndTheirInverse) {
  // Hand-made from the code table: position -> code.
  const std::pair<int, const char*> cases[] = {
      {0, "18000"}, {4, "16000"}, {5, "15000"}, {7, "13000"}, {8, "11999"}, {12, "11995"}, {13, "11000"},
      {14, "9999"}, {17, "9996"},  {18, "9995"},  {19, "9500"},  {20, "9399"},  {23, "9396"},  {24, "9395"},
      {25, "9300"}, {26, "9199"},  {27, "9198"},  {29, "9196"},  {30, "9195"},  {31, "9000"},  {32, "7999"},
      {35, "7996"}, {36, "7995"},  {37, "7000"},  {38, "5999"},  {41, "5996"},  {42, "5995"},  {43, "5000"},
      {47, "1000"}, {48, "500"}};
  // Each pair is checked three ways: the Zeltan code, the WBU code from the same table, and
  // `MPLIndex` turning the code back into the position as text. So the table must stay one-to-one
  // for these positions.
  for (auto [pos, code] : cases) {
    EXPECT_EQ(MPCode(pos, "Zeltan"), code) << pos;
    EXPECT_EQ(MPCode(pos, "WBU"), code) << pos;
    EXPECT_EQ(MPLIndex(code, "Zeltan"), std::to_string(pos)) << code;
  }
  // Positions outside 0..48 give the code "0", never an empty text.
  EXPECT_EQ(MPCode(49, "Zeltan"), "0");
  EXPECT_EQ(MPCode(-1, "Zeltan"), "0");
}

// Codes that are not exact entries can still fall in a range. "9950" lies between 9500 (position
// 19) and 9995 (position 18) and reads as 18. "9301" and "9350" read as 24, "9101" as 30, and
// "5950" as 42. Yet "9100" gives "0", and so do non-numbers and the empty text. Padding is
// trimmed, so " 9198 " reads as 27.
TEST(MPLIndex, ZeltanRangesBetweenTheExactCodes) {
  const std::pair<const char*, const char*> cases[] = {
      {"9901", "18"}, {"9950", "18"}, {"9301", "24"}, {"9350", "24"}, {"9101", "30"}, {"9150", "30"},
      {"7901", "36"}, {"5901", "42"}, {"5950", "42"}, {"9100", "0"},  {"12000", "0"}, {"abc", "0"},
      {"", "0"},      {"9300", "25"}, {" 9198 ", "27"}};
  for (auto [code, pos] : cases) EXPECT_EQ(MPLIndex(code, "Zeltan"), pos) << code;
}

// Outside Zeltan and WBU the code is the position written as text. ACBL keeps 499 but gives empty
// text for 500. `MPLIndex` for SBU turns "12" back into "12" but answers "0" for "500", "600" and
// a non-number.
TEST(MPCode, OtherOrganisationsUseThePositionItself) {
  EXPECT_EQ(MPCode(12, "SBU"), "12");
  EXPECT_EQ(MPCode(499, "ACBL"), "499");
  EXPECT_EQ(MPCode(500, "ACBL"), "");
  EXPECT_EQ(MPLIndex("12", "SBU"), "12");
  EXPECT_EQ(MPLIndex("600", "SBU"), "0");
  EXPECT_EQ(MPLIndex("500", "SBU"), "0");
  EXPECT_EQ(MPLIndex("x", "SBU"), "0");
}

// `MPLevel` takes a numeric code rather than a position. It writes star titles with a space ("3 *
// ...") and shortens some names ("Premier Regional"). A code such as 9250 or 12345 gives an empty
// text.
TEST(MPLevel, NationalTitlesOfCodes) {
  const std::pair<int, const char*> cases[] = {
      {500, "Premier Grand Master"},
      {5000, "National Master"},
      {5997, "3 * Premier Regional Master"},
      {7000, "Premier Regional"},
      {7999, "1 * Regional Master"},
      {9000, "Regional Master"},
      {9198, "2 * Premier Tournament Master"},
      {9250, ""},
      {9300, "Premier Tournament Master"},
      {9396, "4 * Premier Master"},
      {9500, "Premier Master"},
      {9995, "5 * Tournament Master"},
      {11000, "Tournament Master"},
      {11999, "1 * Master"},
      {16500, "Area Master"},
      {18000, "Unranked"},
      {12345, ""},
  };
  for (auto [code, title] : cases) EXPECT_EQ(MPLevel(code, "Zeltan"), title) << code;
  // Only the Zeltan codes have titles here; SBU gets an empty text even for a valid Zeltan code.
  EXPECT_EQ(MPLevel(9198, "SBU"), "");
}

TEST(Grades, NamesAndCodes) {
  // Grade codes run 0..16, and anything outside that range, such as 17, reads as "None".
  EXPECT_EQ(GradeBand(0), "None");
  EXPECT_EQ(GradeBand(1), "Ace-S");
  EXPECT_EQ(GradeBand(4), "Ace-C");
  EXPECT_EQ(GradeBand(16), "Two");
  EXPECT_EQ(GradeBand(17), "None");
  EXPECT_EQ(GradeNumber("Ace-C"), 4);
  // `GradeNumber` trims its input but needs the hyphenated name, so "AceC" and "None" both give 0.
  EXPECT_EQ(GradeNumber(" Two "), 16);
  EXPECT_EQ(GradeNumber("AceC"), 0);
  EXPECT_EQ(GradeNumber("None"), 0);
  // `GradeNumber` and `GradeBand` must be exact inverses over the whole range 0..16.
  for (int g = 0; g <= 16; ++g) EXPECT_EQ(GradeNumber(GradeBand(g)), g);
  ASSERT_EQ(GradeChoices().size(), 17u);
  // The choice list has one entry per grade code. Entry 0 is "--" and the names carry no hyphen.
  EXPECT_EQ(GradeChoices()[0], "--");
  EXPECT_EQ(GradeChoices()[4], "AceC");
  EXPECT_EQ(GradeChoices()[16], "Two");
  ASSERT_EQ(GradeLimitChoices().size(), 16u);
  // The limit list has no "None" entry, so its index is one less than the grade code.
  EXPECT_EQ(GradeLimitChoices()[3], "Ace-C");  // grade code 4
}

TEST(CountyName, CodesAndOtherTexts) {
  // `CountyName` trims, then expands only an exact upper-case code. Any other text, a lower-case
  // code included, comes back unchanged, untrimmed and without error.
  EXPECT_EQ(CountyName("KEN"), "Kent");
  EXPECT_EQ(CountyName(" KEN "), "Kent");
  EXPECT_EQ(CountyName("Kent"), "Kent");
  EXPECT_EQ(CountyName("ken"), "ken");
  EXPECT_EQ(CountyName(" Fife "), " Fife ");
  EXPECT_EQ(CountyName("HIW"), "Hants & I.O.W.");
  EXPECT_EQ(CountyName("MER"), "Merseyside/Cheshire");
  EXPECT_EQ(CountyName("YOR"), "Yorkshire");
}

TEST(Organisations, OrderAndUnknownCodes) {
  // The eleven organisations keep a fixed order, and `OrganisationPosition` indexes into it. An
  // unknown code answers 0, the same as the first slot.
  ASSERT_EQ(Organisations().size(), 11u);
  EXPECT_STREQ(Organisations()[7].name, "Portugese Bridge Federation");
  EXPECT_STREQ(Organisations()[10].code, "CBAI");
  EXPECT_EQ(OrganisationPosition("SBU"), 2);
  EXPECT_EQ(OrganisationPosition("CBAI"), 10);
  EXPECT_EQ(OrganisationPosition("Nowhere"), 0);
}

using CurrentOrganisation = test::HomeTest;

// The overloads without an organisation read the current one from the settings, which is Zeltan in
// a fresh home. After `SetNBOCode("ACBL")`, the same calls use the ACBL tables: position 0 becomes
// "Rookie", 60 gives empty text, and `MPCode` just returns the position as text.
TEST_F(CurrentOrganisation, ReadFromTheSettings) {
  EXPECT_EQ(NBOCode(), "Zeltan");
  EXPECT_EQ(MasterPointLevel(60), "Unranked");
  SetNBOCode("ACBL");
  EXPECT_EQ(MasterPointLevel(60), "");
  EXPECT_EQ(MasterPointLevel(0), "Rookie");
  EXPECT_EQ(MPCode(27), "27");
  EXPECT_EQ(RankTitles().size(), 14u);
}

}  // namespace
}  // namespace marvolt
