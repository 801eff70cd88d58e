#pragma once
// The code tables of the player database: national organisations, masterpoint rank titles and
// national rank codes, grades and counties. Everything here is a pure look-up; the forms without
// an organisation argument use the current organisation of the settings store.
#include <string>
#include <string_view>
#include <vector>

namespace marvolt {

struct NationalOrganisation {
  const char* code;  // what is stored in the settings
  const char* name;  // what the organisation choice shows
};

// The organisations in the order the player database screen offers them.
const std::vector<NationalOrganisation>& Organisations();
// The position of a code in Organisations(); an unknown code gives 0.
int OrganisationPosition(std::string_view code);

// The current organisation: QRN\Members\NBO, "Zeltan" when not set.
std::string NBOCode();
void SetNBOCode(std::string_view code);

// The rank titles from which a player's rank is chosen, indexed by rank position (MPRank).
// Empty for an unknown organisation.
const std::vector<std::string>& RankTitles(std::string_view organisation);
const std::vector<std::string>& RankTitles();

// The rank title shown in reports and lists. It differs from the choice list in a few titles
// (the national lists spell them so) and gives "Unranked" or an empty title outside the list.
std::string MasterPointLevel(int rankPosition, std::string_view organisation);
std::string MasterPointLevel(int rankPosition);

// Rank position <-> the rank code of the national member lists.
std::string MPCode(int rankPosition, std::string_view organisation);
std::string MPCode(int rankPosition);
std::string MPLIndex(std::string_view rankCode, std::string_view organisation);
std::string MPLIndex(std::string_view rankCode);
// The rank title as the national list writes it (only the two organisations with numeric codes).
std::string MPLevel(int rankCode, std::string_view organisation);
std::string MPLevel(int rankCode);

// Grade codes: 0 none, 1 "Ace-S" .. 16 "Two".
std::string GradeBand(int gradeCode);
int GradeNumber(std::string_view gradeName);
// The grade choice of the player details: "--", "AceS", ..., "Two" at positions 0..16 (= Grade).
const std::vector<std::string>& GradeChoices();
// The grade limits of the strat levels: "Ace-S" .. "Two" at positions 0..15 (= Grade - 1).
const std::vector<std::string>& GradeLimitChoices();

// The county name of a three-letter county code; any other text comes back unchanged.
std::string CountyName(std::string_view text);

// The strat letters "A" to "D" and the e-mail choices of the player details.
const std::vector<std::string>& StratChoices();
const std::vector<std::string>& EmailResultsChoices();

}  // namespace marvolt
