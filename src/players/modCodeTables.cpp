/*
 * Turns rank positions, numeric rank codes, grade numbers and county codes into display text for
 * each national organisation. Rank titles live in one static map keyed by organisation code and
 * built on first use. Each function without an organisation argument reads the saved organisation
 * through NBOCode on every call. For Zeltan and WBU, MPCode turns a list position into a numeric
 * code, MPLIndex turns a code back into a position, and MPLevel turns a code into a title. For
 * every other organisation the position itself is the code, below 500.
 */
#include "players/modCodeTables.h"

#include <map>

#include "platform/text.h"
#include "settings/modSettings.h"

namespace marvolt {

namespace {

// "1* Master" .. "n* Master"
void AddStarred(std::vector<std::string>& list, int from, int to, const std::string& title) {
  // Appends one entry per star count, both ends included; AddStarred(r, 1, 4, "Regional Master")
  // adds "1* Regional Master" to "4* Regional Master".
  for (int s = from; s <= to; ++s) list.push_back(std::to_string(s) + "* " + title);
}

// The list index is the rank position that MPCode, MasterPointLevel and MPLIndex use: 0
// "Unranked", 8 to 12 the starred Masters, 13 "Tournament Master", 18 "5+* Tournament Master", up
// to 48 "Premier Grand Master", 49 entries in all.
std::vector<std::string> ZeltanRanks() {
  std::vector<std::string> r = {"Unranked",       "Local Master", "Club Master", "Area Master",
                                "District Master", "County Master", "Master",     "Advanced Master"};
  AddStarred(r, 1, 5, "Master");
  r.push_back("Tournament Master");
  AddStarred(r, 1, 4, "Tournament Master");
  r.push_back("5+* Tournament Master");
  r.push_back("Premier Master");
  AddStarred(r, 1, 5, "Premier Master");
  r.push_back("Premier Tourn Master");
  AddStarred(r, 1, 4, "Premier Tourn Master");
  r.push_back("5+* Premier Tourn Master");
  r.push_back("Regional Master");
  AddStarred(r, 1, 4, "Regional Master");
  r.push_back("5+* Regional Master");
  r.push_back("Premier Regional Master");
  AddStarred(r, 1, 4, "Premier Regional Master");
  r.push_back("5+* Premier Regional Master");
  for (const char* t : {"National Master", "Premier National Master", "Life Master", "Premier Life Master",
                        "Grand Master", "Premier Grand Master"})
    r.push_back(t);
  return r;
}

// Positions run from 0 "Unranked" to 17 "Grand Master"; no numeric code table covers this
// organisation.
std::vector<std::string> SbuRanks() {
  std::vector<std::string> r = {"Unranked", "Novice", "Club Master", "Local Master", "District Master", "Master"};
  AddStarred(r, 1, 5, "Master");
  r.push_back("Senior Master");
  AddStarred(r, 1, 5, "Senior Master");
  for (const char* t : {"Scottish Master", "National Master", "Life Master", "Senior Life Master", "Grand Master"})
    r.push_back(t);
  return r;
}

const std::map<std::string, std::vector<std::string>, std::less<>>& RankTables() {
  // The lambda runs once, on the first call. The std::less<> comparator lets callers look up a
  // std::string_view key without first building a std::string. Zeltan and WBU get two separate
  // copies of the same list.
  static const std::map<std::string, std::vector<std::string>, std::less<>> tables = [] {
    std::map<std::string, std::vector<std::string>, std::less<>> t;
    t["Zeltan"] = ZeltanRanks();
    t["WBU"] = ZeltanRanks();
    t["SBU"] = SbuRanks();
    t["ACBL"] = {"Rookie",          "Junior Master",      "Club Master",        "Sectional Master",
                 "Regional Master", "NABC Master",        "Life Master",        "Bronze Life Master",
                 "Silver Life Master", "Gold Life Master", "Diamond Life Master", "Emerald Life Master",
                 "Platinum Life Master", "Grand Life Master"};
    t["CBF"] = {"Unranked",          "Club Master",     "Town Master",     "District Master", "Master",
                "Advanced Master",   "1* Master",       "2* Master",       "3* Master",       "Tournament Master",
                "Regional Master",   "Premier Regional Master", "National Master", "Life Master", "Grand Master"};
    t["FSB"] = {"Unranked", "Expert Regional", "Expert National", "Maitre National"};
    t["FVB"] = {"Unranked", "A", "B", "C", "Superior", "Maestro", "Gran Maestro"};
    t["PBF"] = {"Unranked", "3C", "3D", "3H", "3S", "2C", "2D", "2H", "2S", "1C", "1D", "1H", "1S"};
    t["SAF"] = {"Unranked",        "Club Master", "Local Master",         "Master",
                "Regional Master", "National Master", "Life Master",      "National Life Master",
                "Premier Life Master", "Gold Life Master", "Grandmaster"};
    t["ABF"] = {"Graduate", "Club",     "Local",      "* Local",      "** Local",     "Regional",     "* Regional",
                "State",    "* State",  "National",   "* National",   "** National",  "Life",         "Bronze Life",
                "Silver Life", "Gold Life", "Grand",  "Silver Grand", "Gold Grand",   "Emerald Grand", "Diamond Grand"};
    t["CBAI"] = {"Novice 'N2'",        "Novice 'N1'",       "Intermediate 'B2'", "Intermdiate 'B1'",
                 "Intermediate 'A2'",  "Intermediate 'A1'", "Area Master",       "Regional Master",
                 "National Master",    "Life Master",       "Grand Master"};
    return t;
  }();
  return tables;
}

// Only these two organisations store ranks as the numeric codes that MPCode and MPLevel handle.
// Every other organisation stores the list position.
bool HasNumericRankCodes(std::string_view org) { return org == "Zeltan" || org == "WBU"; }

}  // namespace

// The order is the order of the organisation choice list, so OrganisationPosition returns an index
// into it.
const std::vector<NationalOrganisation>& Organisations() {
  static const std::vector<NationalOrganisation> list = {
      {"Zeltan", "Zeltan"},
      {"WBU", "Welsh Bridge Union"},
      {"SBU", "Scottish Bridge Union"},
      {"ACBL", "American Contract Bridge League"},
      {"CBF", "Cyprus Bridge Federation"},
      {"FSB", "Federation Swiss Bridge"},
      {"FVB", "Federation Venezuela Bridge"},
      {"PBF", "Portugese Bridge Federation"},
      {"SAF", "South Africa Bridge Federation"},
      {"ABF", "Australian Bridge Federation"},
      {"CBAI", "Contract Bridge Assoc of Ireland"},
  };
  return list;
}

int OrganisationPosition(std::string_view code) {
  const auto& list = Organisations();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (code == list[i].code) return static_cast<int>(i);
  // An unknown code selects the first entry, Zeltan, rather than failing.
  return 0;
}

// Falls back to "Zeltan" when no organisation has been saved.
std::string NBOCode() { return ReadSetting("QRN", "Members", "NBO", "Zeltan"); }
void SetNBOCode(std::string_view code) { WriteSetting("QRN", "Members", "NBO", code); }

const std::vector<std::string>& RankTitles(std::string_view organisation) {
  static const std::vector<std::string> none;
  const auto& tables = RankTables();
  auto it = tables.find(organisation);
  // An unknown organisation gets a shared empty list, so callers can loop over the result without
  // checking for it.
  return it == tables.end() ? none : it->second;
}

const std::vector<std::string>& RankTitles() {
  // The tables are static, so the reference stays valid after the code's text is gone.
  return RankTitles(NBOCode());
}

// Gives the report title for a rank position. This is mostly the choice-list entry, but some
// positions use a different spelling.
std::string MasterPointLevel(int p, std::string_view org) {
  const auto& tables = RankTables();
  auto it = tables.find(org);
  if (it == tables.end()) return "";
  const auto& titles = it->second;
  // An out-of-range position reads as "Unranked" for the organisations whose lists start with that
  // entry. Other organisations get an empty string, as an unknown organisation does.
  if (p < 0 || p >= static_cast<int>(titles.size())) {
    if (HasNumericRankCodes(org) || org == "SBU" || org == "CBF") return "Unranked";
    return "";
  }
  if (HasNumericRankCodes(org)) {
    // The report titles follow the national lists' spelling, not the shortened choice titles.
    switch (p) {
      case 18: return "5*+ Tournament Master";
      case 24: return "5*+ Premier Master";
      case 25: return "Premier Tournament Master";
      case 30: return "5*+ Premier Tournament Master";
      case 36: return "5*+ Regional Master";
      case 42: return "5*+ Premier Regional Master";
      default: break;
    }
    // Positions 26 to 29 hold the shortened "Premier Tourn Master" titles in the list; for
    // example, p = 27 gives "2* Premier Tournament Master".
    if (p >= 26 && p <= 29) return std::to_string(p - 25) + "* Premier Tournament Master";
  } else if (org == "CBAI") {
    if (p == 3) return "Intermediate 'B1'";
  } else if (org == "CBF") {
    if (p == 0) return "Unranked";
    if (p == 1) return "Club";
    if (p == 9) return "Tornament Master";
  } else if (org == "SAF") {
    if (p == 10) return "GrandMaster";
  }
  // Every other position in range uses the list entry unchanged.
  return titles[static_cast<std::size_t>(p)];
}

std::string MasterPointLevel(int p) { return MasterPointLevel(p, NBOCode()); }

std::string MPCode(int p, std::string_view org) {
  // Other organisations use the position as the code, so p = 7 gives "7". A position of 500 or
  // more gives an empty string.
  if (!HasNumericRankCodes(org)) return p >= 500 ? "" : std::to_string(p);
  // Codes fall as rank rises. Positions 0 to 7 take these fixed values, from 18000 for "Unranked"
  // down to 13000.
  static const int fixed[] = {18000, 17500, 17000, 16500, 16000, 15000, 14000, 13000};
  int code = 0;
  // Starred runs count down from a base. For example, p = 8 gives 12007 − 8 = 11999 and p = 12
  // gives 11995, and p = 26 to 29 give 9199 to 9196. Each "5+*" rank takes the base minus five:
  // 9995, 9395, 9195, 7995, 5995. A position outside 0 to 48 leaves the code at 0.
  if (p >= 0 && p <= 7) code = fixed[p];
  else if (p >= 8 && p <= 12) code = 12007 - p;
  else if (p == 13) code = 11000;
  else if (p >= 14 && p <= 17) code = 10013 - p;
  else if (p == 18) code = 9995;
  else if (p == 19) code = 9500;
  else if (p >= 20 && p <= 23) code = 9419 - p;
  else if (p == 24) code = 9395;
  else if (p == 25) code = 9300;
  else if (p >= 26 && p <= 29) code = 9225 - p;
  else if (p == 30) code = 9195;
  else if (p == 31) code = 9000;
  else if (p >= 32 && p <= 35) code = 8031 - p;
  else if (p == 36) code = 7995;
  else if (p == 37) code = 7000;
  else if (p >= 38 && p <= 41) code = 6037 - p;
  else if (p == 42) code = 5995;
  else if (p >= 43 && p <= 48) {
    // Positions 43 to 48, National Master up to Premier Grand Master, take these codes, so p = 48
    // gives 500.
    static const int top[] = {5000, 4000, 3000, 2000, 1000, 500};
    code = top[p - 43];
  }
  return std::to_string(code);
}

std::string MPCode(int p) { return MPCode(p, NBOCode()); }

// Undoes MPCode and returns the position as text. Any code it cannot place gives "0", the
// "Unranked" position.
std::string MPLIndex(std::string_view rankCode, std::string_view org) {
  long long c = 0;
  bool numeric = ParseWholeNumber(rankCode, c);
  if (!HasNumericRankCodes(org)) {
    // A negative code is no rank position either.
    if (!numeric || c < 0 || c >= 500) return "0";
    return std::to_string(c);
  }
  // For Zeltan and WBU, text that is not a number gives position 0.
  if (!numeric) return "0";
  long long p = 0;
  // A whole band of codes maps onto one "5+*" position. For example, 9950 lies in 9901 to 9995 and
  // gives 18, and 11997 gives 12007 − 11997 = 10, which is "3* Master".
  if (c >= 11995 && c <= 11999) p = 12007 - c;
  else if (c >= 9996 && c <= 9999) p = 10013 - c;
  else if (c >= 9901 && c <= 9995) p = 18;
  else if (c >= 9396 && c <= 9399) p = 9419 - c;
  else if (c >= 9301 && c <= 9395) p = 24;
  else if (c >= 9196 && c <= 9199) p = 9225 - c;
  else if (c >= 9101 && c <= 9195) p = 30;
  else if (c >= 7996 && c <= 7999) p = 8031 - c;
  else if (c >= 7901 && c <= 7995) p = 36;
  else if (c >= 5996 && c <= 5999) p = 6037 - c;
  else if (c >= 5901 && c <= 5995) p = 42;
  else {
    // Codes for unstarred ranks must match exactly. A value between these codes keeps p at 0.
    static const std::pair<int, int> exact[] = {
        {18000, 0}, {17500, 1}, {17000, 2}, {16500, 3}, {16000, 4}, {15000, 5}, {14000, 6}, {13000, 7},
        {11000, 13}, {9500, 19}, {9300, 25}, {9000, 31}, {7000, 37}, {5000, 43}, {4000, 44}, {3000, 45},
        {2000, 46}, {1000, 47}, {500, 48}};
    for (auto [code, pos] : exact)
      if (c == code) p = pos;
  }
  return std::to_string(p);
}

std::string MPLIndex(std::string_view rankCode) { return MPLIndex(rankCode, NBOCode()); }

// Names a numeric rank code directly, with no list position in between. Organisations without
// numeric codes always get an empty string.
std::string MPLevel(int c, std::string_view org) {
  if (!HasNumericRankCodes(org)) return "";
  // These titles separate the star count with spaces, "3 * Master", unlike the "3* Master" entries
  // in the choice lists.
  auto starred = [](int stars, const char* title) { return std::to_string(stars) + " * " + title; };
  switch (c) {
    case 500: return "Premier Grand Master";
    case 1000: return "Grand Master";
    case 2000: return "Premier Life Master";
    case 3000: return "Life Master";
    case 4000: return "Premier National Master";
    case 5000: return "National Master";
    case 7000: return "Premier Regional";
    case 9000: return "Regional Master";
    case 9300: return "Premier Tournament Master";
    case 9500: return "Premier Master";
    case 11000: return "Tournament Master";
    case 13000: return "Advanced Master";
    case 14000: return "Master";
    case 15000: return "County Master";
    case 16000: return "District Master";
    case 16500: return "Area Master";
    case 17000: return "Club Master";
    case 17500: return "Local Master";
    case 18000: return "Unranked";
    default: break;
  }
  // The star count is the distance below the next round number; for example, 5997 gives 6000 −
  // 5997 = 3, which is "3 * Premier Regional Master".
  if (c >= 5901 && c <= 5999) return starred(6000 - c, "Premier Regional Master");
  if (c >= 7901 && c <= 7999) return starred(8000 - c, "Regional Master");
  if (c >= 9100 && c <= 9199) return starred(9200 - c, "Premier Tournament Master");
  if (c >= 9301 && c <= 9399) return starred(9400 - c, "Premier Master");
  if (c >= 9901 && c <= 9999) return starred(10000 - c, "Tournament Master");
  // Matches MPCode's numbering: 11999, from position 8, gives "1 * Master". Codes outside every
  // range give an empty string.
  if (c >= 11995 && c <= 11999) return starred(12000 - c, "Master");
  return "";
}

std::string MPLevel(int c) { return MPLevel(c, NBOCode()); }

namespace {
// Grade number g, from 1 to 16, is stored at index g − 1.
const char* const kGradeNames[] = {"Ace-S", "Ace-H", "Ace-D", "Ace-C", "King", "Queen", "Jack",  "Ten",
                                   "Nine",  "Eight", "Seven", "Six",   "Five", "Four",  "Three", "Two"};
}

// Grade codes outside 1 to 16, including 0, read as "None".
std::string GradeBand(int gradeCode) {
  if (gradeCode >= 1 && gradeCode <= 16) return kGradeNames[gradeCode - 1];
  return "None";
}

// Matches the trimmed name exactly against the hyphenated names. It returns 0 when nothing
// matches, which GradeBand shows as "None".
int GradeNumber(std::string_view gradeName) {
  const std::string name = Trim(gradeName);
  for (int g = 1; g <= 16; ++g)
    if (name == kGradeNames[g - 1]) return g;
  return 0;
}

// "--" sits at index 0, so a choice's index equals its grade number. These names carry no hyphen,
// so they differ from the ones GradeNumber matches.
const std::vector<std::string>& GradeChoices() {
  static const std::vector<std::string> list = {"--",   "AceS",  "AceH", "AceD", "AceC",  "King",
                                                "Queen", "Jack", "Ten",  "Nine", "Eight", "Seven",
                                                "Six",  "Five",  "Four", "Three", "Two"};
  return list;
}

// Holds the sixteen hyphenated names with no "none" entry, so index i is grade i + 1.
const std::vector<std::string>& GradeLimitChoices() {
  static const std::vector<std::string> list(std::begin(kGradeNames), std::end(kGradeNames));
  return list;
}

std::string CountyName(std::string_view text) {
  static const std::map<std::string, std::string, std::less<>> counties = {
      {"AVN", "Avon"},           {"BED", "Bedfordshire"},      {"BRB", "Berks & Bucks"},
      {"CAH", "Cambridge & Hunts"}, {"CHG", "Guernsey"},       {"CHJ", "Jersey"},
      {"CRN", "Cornwall"},       {"CUM", "Cumbria"},           {"DER", "Derbyshire"},
      {"DEV", "Devon"},          {"DIO", "Direct Overseas"},   {"DIU", "Direct UK"},
      {"DOR", "Dorset"},         {"ESX", "Essex"},             {"GLO", "Gloucestershire"},
      {"HIW", "Hants & I.O.W."}, {"HIX", "Isle of Wight"},     {"HRT", "Herts"},
      {"HRF", "Herefordshire"},  {"IOM", "Isle of Man"},       {"KEN", "Kent"},
      {"LEI", "Leicestershire"}, {"LAN", "Lancashire"},        {"LIN", "Lincolnshire"},
      {"LON", "London"},         {"MAN", "Manchester"},        {"MER", "Merseyside/Cheshire"},
      {"MID", "Middlesex"},      {"NFK", "Norfolk"},           {"NHM", "Northants"},
      {"NOE", "North East"},     {"NOT", "Notts"},             {"OXF", "Oxford"},
      {"SOM", "Somerset"},       {"STA", "Staffs & Shropshire"}, {"SUF", "Suffolk"},
      {"SUR", "Surrey"},         {"SUS", "Sussex"},            {"WAR", "Warwickshire"},
      {"WES", "Westmoreland"},   {"WIL", "Wiltshire"},         {"WOR", "Worcester"},
      {"YOR", "Yorkshire"}};
  auto it = counties.find(Trim(text));
  // The lookup uses the trimmed text. An unknown code comes back as given, untrimmed, so the
  // caller still has something to show.
  return it == counties.end() ? std::string(text) : it->second;
}

// The index of a strat choice is its position in this list, A to D.
const std::vector<std::string>& StratChoices() {
  static const std::vector<std::string> list = {"A", "B", "C", "D"};
  return list;
}

// Holds the three e-mail results settings, in the order in which they are offered.
const std::vector<std::string>& EmailResultsChoices() {
  static const std::vector<std::string> list = {"Only if Player", "Never", "Always"};
  return list;
}

}  // namespace marvolt
