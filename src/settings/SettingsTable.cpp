/*
 * Builds the program's table of default settings and the list of settings keys to transfer. Each
 * default entry names a store ("KV", "QRN", "Folder", "RFCM"), a section, a key, a value and a
 * form that FormOf infers from the key and value. SettingsTable fills the table on first call from
 * comma-separated key lists, adding the terminal option list and each report kind's printer
 * preset. A case-insensitive index over the table serves SettingFormOf and DefaultSetting, and
 * DefaultSetting puts the program folder in place of "{home}". TransferList pairs each key with a
 * section name and a store, and every list is a function-local static built once.
 */
#include "settings/SettingsTable.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "reports/PrinterSettings.h"
#include "settings/modSettings.h"
#include "platform/text.h"

namespace marvolt {

namespace {

// The addresses the program proposes until the club sets its own.
constexpr const char* kSupportMailbox = "support@marvolt.invalid";
constexpr const char* kSupportMailServer = "mail.marvolt.invalid";
// The maker's site, which serves the Zeltan clubs list, and the Scottish membership service,
// which serves the Scottish clubs and events lists.
constexpr const char* kMakerSite = "https://www.marvolt.invalid";
constexpr const char* kMembershipSite = "https://membership.sbu.invalid";

// Splits a comma-separated key list into items, stripping leading spaces only and dropping empty
// items: "a, b,,c," gives "a", "b", "c". An empty list gives no items.
std::vector<std::string> Split(std::string_view list) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The "<=" lets the loop read the item after the last comma. When the list ends in a comma, that
  // last item is empty and skipped, and start becomes size()+1, which ends the loop.
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string_view::npos) comma = list.size();
    std::string_view item = list.substr(start, comma - start);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    if (!item.empty()) out.emplace_back(item);
    start = comma + 1;
  }
  return out;
}

// The Results keys serve twice: all of them get a default, but TransferList leaves out three of
// them.
const char* const kResultsKeys =
    "chkCPCrossTable, chkCPMatchpoints, chkCPTravellers, chkFRHandRecords, chkRKExcAdjusts, chkRKHandicaps, "
    "chkRKMasterpoints, chkRKNBONumbers, chkRKPairMatchScores, chkRKPrizes, chkRKRoundMatchScores, chkRKSection, "
    "chkRKStratAwards, chkRKWinDraw, chkSCCondensed, chkSCExpanded, chkSCFullDetails, chkTRContracts, "
    "chkTRExpanded, chkTRGroupSections, chkTRHandRecords, chkTROppNames, chkTRPlayOrder, chkTRSuitOrder";

// The shared text keys of the club and event details, defaulted and transferred under both "Event
// Details" and "Club Defaults".
const char* const kDetailTextKeys =
    "ClubName, ClubZeltanNumber, ContactName, ContactPhone, ContactEmail, SectionName, Director, Scorer, "
    "BridgeWebsClub, BridgeWebsCode";

// The form of a key, from what the key is: paths and folders by name, check boxes ("chk..." and
// the scoring and property ticks) as flags, option buttons as True/False, numbers as numbers.
SettingForm FormOf(std::string_view section, const std::string& key, const std::string& value) {
  // The checks run in a fixed order, and the first match decides. A path name wins over
  // everything, then folder tests, then "True"/"False" values, then flags, reals, and finally
  // digits against text.
  static const char* const paths[] = {"UserMovementsFile", "EventsFile", "MembersFile", "BMFile"};
  static const char* const flags[] = {"SimpleMPs", "Rank", "Strat", "AutoBoard", "NoTrailZeros", "NSOrder",
                                      "OmitVulCheck", "Prompt", "UStyle", "PC Browser"};
  static const char* const reals[] = {"LeftMargin", "Left", "Top"};
  for (const char* p : paths)
    if (key == p) return SettingForm::Path;
  // A "{home}" value counts as a folder even for keys with no folder name, so "InitDirX" with
  // "{home}/P2P" is a Folder. This test comes before the section checks, so "BMPlayerDBLocation"
  // under "Settings" is a Folder too.
  if (value.find("{home}") != std::string::npos || key.rfind("InitDir", 0) == 0 || key == "ScrollFolder" ||
      key == "BMPlayerDBLocation" || key == "LogFileLocation")
    return SettingForm::Folder;
  // Any key whose value is exactly "True" or "False" is an option button, whatever its name or
  // section.
  if (value == "True" || value == "False") return SettingForm::Option;
  bool settingsOption = section == "Settings" || section == "ClubSettings";
  // Under "Settings" and "ClubSettings" no key becomes a flag. Those keys fall through to the
  // integer and text tests instead.
  if (!settingsOption) {
    if (key.rfind("chk", 0) == 0) return SettingForm::Flag;
    for (const char* f : flags)
      if (key == f && section != "Club Defaults" && section != "Event Details") return SettingForm::Flag;
    // "SimpleMPs" is a flag even under "Club Defaults" and "Event Details", where the loop above
    // skipped it.
    if (key == "SimpleMPs") return SettingForm::Flag;
  }
  for (const char* r : reals)
    if (key == r) return SettingForm::Real;
  // "BM2PINcode" stays text even though its default is all digits, which would otherwise make it
  // an Integer.
  if (key == "BM2PINcode") return SettingForm::Text;
  // Only a non-empty value made purely of digits is an Integer. An empty value, "-1" or "#FFFFFF"
  // is Text, and reals were caught above, so "0.1" under "LeftMargin" is Real.
  bool numeric = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
  return numeric ? SettingForm::Integer : SettingForm::Text;
}

}  // namespace

const char* SupportMailbox() { return kSupportMailbox; }

// The terminal options with their defaults and two flags, which the code below reads as
// inClubSettings and transfers. SettingsTable adds every option under "Settings", and only those
// marked inClubSettings under "ClubSettings". TransferList transfers the ones marked transfers.
const std::vector<BridgemateOption>& BridgemateOptions() {
  static const std::vector<BridgemateOption> options = {
      {"AutopoweroffTime", "20", true, true},      {"AutoShutDownBPC", "0", true, true},
      {"BoardOrder", "1", true, true},             {"EnterResultsMethod", "0", true, true},
      {"GroupSections", "0", true, true},          {"HomeTableEntry", "0", true, false},
      {"LeadCard", "1", true, true},               {"MaximumResults", "0", true, true},
      {"MemberNumbers", "1", true, true},          {"NoBlankEntry", "0", true, true},
      {"RepeatResults", "0", true, true},          {"ScorePoints", "0", true, true},
      {"ShowContract", "0", true, true},           {"ShowOwnResult", "0", true, true},
      {"ShowPercentage", "1", true, true},         {"ShowResults", "1", true, true},
      {"VerificationTime", "1", true, true},       {"BM2AutoBoardNumber", "1", true, true},
      {"BM2AutoShowScoreRecap", "0", true, true},  {"BM2ConfirmNP", "0", true, true},
      {"BM2EnterHandRecord", "0", true, true},     {"BM2EnterHandRecordWhen", "0", true, true},
      {"BM2FirstBoardManually", "0", true, true},  {"BM2GameSummary", "0", true, true},
      {"BM2NameSource", "0", true, true},          {"BM2NextSeatings", "1", true, true},
      {"BM2NumberValidation", "0", true, true},    {"BM2PairNumberEntry", "0", true, true},
      {"BM2PINcode", "1234", true, true},          {"BM2Ranking", "1", true, true},
      {"BM2RecordBidding", "0", true, true},       {"BM2RecordPlay", "0", true, true},
      {"BM2RemainingBoards", "1", true, true},     {"BM2ResetFunctionKey", "1", true, true},
      {"BM2ResultsOverview", "1", true, true},     {"BM2ScoreCorrection", "1", true, true},
      {"BM2ScoreRecap", "1", true, true},          {"BM2ShowHands", "0", true, true},
      {"BM2ShowPlayerNames", "1", true, true},     {"BM2SummaryPoints", "1", true, true},
      {"BM2TextBasedNumber", "0", true, true},     {"BM2ValidateRecording", "0", true, true},
      {"BM2ViewHandRecord", "0", true, true},      {"BM2BMPro", "0", false, true},
      {"BMLetters", "0", false, true},             {"BM2NumberEntryEachRound", "0", false, false},
  };
  return options;
}

const std::vector<SettingDefault>& SettingsTable() {
  // The immediately invoked lambda builds the vector once, and the table is never changed after
  // that. This keeps the pointers that TableEntry stores into it valid for the program's lifetime.
  static const std::vector<SettingDefault> table = [] {
    std::vector<SettingDefault> t;
    // Each key of the list becomes its own entry with the same value, and its form is worked out
    // per key. For example, "Left, Top" with "0" gives two Real entries.
    auto add = [&t](const char* app, const char* section, std::string_view keys, const std::string& value) {
      for (const auto& k : Split(keys)) t.push_back({app, section, k, value, FormOf(section, k, value)});
    };
    // KV: this program's own options.
    add("KV", "Admin", "InitDirE", "{home}");
    add("KV", "ChangeData", "UserMovementsFile", "{home}/KVUserMovements.txt");
    add("KV", "Club Defaults", "P2PCharged, Scoring, SimpleMPs, ButlerDrops, MPEventType, MPNumBoards, MPNumTables", "0");
    add("KV", "Club Defaults", "MPScaleIndex", "1");
    add("KV", "Club Defaults", "Stratified, IMPScoring, MPScale, MPWinAward, VPScale", "0");
    add("KV", "Event Details", "Scoring, ButlerDrops, P2PCharged, SimpleMPs, IMPScoring, VPScale", "0");
    add("KV", "Event Details", "Session, MPScaleIndex", "1");
    add("KV", "Event Details", "MPScale", "FA");
    add("KV", "EventList", "chkDateOrder", "0");
    add("KV", "FormPosition", "Left, Top", "0");
    add("KV", "ImportDeal", "InitDir", "{home}");
    add("KV", "ImportDeal", "optType", "0");
    add("KV", "ImportDeal", "chkAnalysis", "0");
    add("KV", "ImportEvent", "InitDir, InitDirE", "{home}");
    add("KV", "Masterpoints", "InitDir", "{home}");
    add("KV", "MasterPoints", "Prefix", "QP");
    add("KV", "MasterPoints", "Stratified", "False");
    add("KV", "Names", "chkNBOInput, chkRound1Lineup", "0");
    add("KV", "Names", "InitDir", "{home}");
    add("KV", "Results", kResultsKeys, "0");
    add("KV", "RTBEdit", "MainLeft, MainTop", "0");
    add("KV", "RTBEdit", "MainWidth", "9675");
    add("KV", "RTBEdit", "MainHeight", "7230");
    add("KV", "Select Movement", "optStandard", "True");
    add("KV", "Select Movement", "optStandardClub, optClub", "False");
    add("KV", "Select Movement", "chkPrimeSwitch, optClubM, optEWAdd0, optEWAdd1, optEWAdd2, optEWAdd3, optSpecial", "0");
    // The same option key goes into both sections with the same default. Because FormOf's flag
    // rules are switched off for these sections, "BM2PINcode" with "1234" stays Text and the rest
    // are Integers.
    for (const auto& o : BridgemateOptions()) {
      add("KV", "Settings", o.key, o.value);
      if (o.inClubSettings) add("KV", "ClubSettings", o.key, o.value);
    }
    // The report kinds' printer defaults are the A4 preset of the printer settings screen.
    for (const PrinterKind& k : PrinterKinds()) {
      // Each printer kind gets three keys built from its key prefix: font, font size and
      // orientation. The size and orientation are numbers turned to text, so they become Integer
      // entries.
      add("KV", "Printer", std::string(k.key) + "Font", "Courier New");
      add("KV", "Printer", std::string(k.key) + "FontSize", std::to_string(k.presets[0].size));
      add("KV", "Printer", std::string(k.key) + "Ort", std::to_string(k.presets[0].orientation));
    }
    add("KV", "Printer", "ScorecardsPerPage", "0");
    add("KV", "XMLFolder", "InitDirX", "{home}/P2P");
    // The sites the national lists come from (scheme and host; the paths are fixed). A club whose
    // organisation moves its files changes these, not the program.
    add("KV", "Web", "MakerSite", kMakerSite);
    add("KV", "Web", "MembershipSite", kMembershipSite);

    // QRN: shared with the maker's other programs.
    add("QRN", "Admin", "chkMAPI, PC Browser", "1");
    add("QRN", "Admin", "ClubEmailAddress", kSupportMailbox);
    // These keys start empty. "BMFile" still comes out as a Path and "ScrollFolder" as a Folder,
    // because those tests come first, and the others come out as Text.
    add("QRN", "Bridgemate", "BMFile, HostName, UserName, Password, WebPage, ScrollFolder", "");
    add("QRN", "Bridgemate", "BridgeUnit", "Bridgemate");
    add("QRN", "Bridgemate", "optHTM, optNotepad, optScroll", "False");
    add("QRN", "Club Defaults", "Country", "England");
    add("QRN", "Club Defaults", "WebSite", "");
    add("QRN", "Email", "chkAuthorisation, chkRemoteServer, chkSSL", "0");
    add("QRN", "Email", "FromAddress", kSupportMailbox);
    add("QRN", "Email", "SMTP", kSupportMailServer);
    add("QRN", "Email", "Port", "25");
    add("QRN", "Email", "UserName, Password, ToAddress", "");
    add("QRN", "Event Details", "Country", "England");
    add("QRN", "Event Details", "WebSite", "");
    add("QRN", "MasterPoints", "ClubFactor", "5");
    add("QRN", "Members", "NBO", "Zeltan");
    add("QRN", "Members", "chkSetHandicaps, chkReportOnly", "1");
    add("QRN", "Members", "chkExcNonMembers", "0");
    add("QRN", "Members", "GradeBandB", "4");
    add("QRN", "Members", "GradeBandC", "7");
    add("QRN", "Members", "GradeBandD", "10");
    add("QRN", "Members", "optRank", "True");
    add("QRN", "Members", "optGradeBand", "False");
    add("QRN", "Members", "ZeltanTime", "2012-01-01");
    add("QRN", "Members", "InitDirD, InitDirP, InitDirX", "{home}");
    // StratB, StratC and StratD depend on the organisation: see DefaultSetting.
    add("QRN", "Names", "chkAZOrder", "0");
    add("QRN", "Names", "chkConvertPC", "1");
    add("QRN", "Printer", "HTMTable, HTMRow, HTMCol, HTMBgd", "#FFFFFF");
    add("QRN", "Printer", "MoveCardColor", "#96F5FF");
    add("QRN", "Printer", "HTMNormalFont, HTMRanksFont", "Arial");
    add("QRN", "Printer", "HTMNormalFontSize, HTMRanksFontSize", "11");
    add("QRN", "Printer", "NotePadFont", "Courier New");
    add("QRN", "Printer", "NotePadFontSize", "10");
    add("QRN", "Printer", "LeftMargin", "0.1");
    add("QRN", "Printer", "ScrollLines", "2");
    add("QRN", "Printer", "ScrollSpeed, ScrollTimeS, ScrollWaitS", "20");
    add("QRN", "Properties", "Rank, Strat", "1");
    add("QRN", "Properties", "InitDirX", "{home}");
    // "US Style" is kept under UStyle, the key the score screen reads and writes.
    add("QRN", "Scoring", "AutoBoard, NoTrailZeros, NSOrder, OmitVulCheck, Prompt, UStyle", "0");
    add("QRN", "UpdateMovements", "chkSets", "0");

    // Folder: this installation.
    add("Folder", "Admin", "ClubId, ClubPassword", "");
    add("Folder", "ChangeData", "EventsFile", "");
    add("Folder", "Members", "MembersFile", "");
    add("Folder", "MasterPoints", "ClubName, ClubNumber", "");
    add("Folder", "Event Details", kDetailTextKeys, "");
    add("Folder", "Club Defaults", kDetailTextKeys, "");

    // RFCM: the terminal control software's keys.
    add("RFCM", "Settings", "BMPlayerDBLocation", "{home}");
    // The empty value would give Text, but the key name makes it a Folder.
    add("RFCM", "Settings", "LogFileLocation", "");
    return t;
  }();
  return table;
}

namespace {

// The table's entry for a key, found without regard to case.
const SettingDefault* TableEntry(std::string_view app, std::string_view section, std::string_view key) {
  // The index is built once, on first lookup, from the finished table. Keys are lowercased and
  // joined with '\x1f', so parts can't run together ("ab"+"c" vs "a"+"bc"). If two entries differ
  // only in case, emplace keeps the earlier one.
  static const std::unordered_map<std::string, const SettingDefault*> index = [] {
    std::unordered_map<std::string, const SettingDefault*> m;
    for (const auto& d : SettingsTable()) m.emplace(Lower(d.app + '\x1f' + d.section + '\x1f' + d.key), &d);
    return m;
  }();
  auto it = index.find(Lower(app) + '\x1f' + Lower(section) + '\x1f' + Lower(key));
  return it == index.end() ? nullptr : it->second;
}

}  // namespace

std::optional<SettingForm> SettingFormOf(std::string_view app, std::string_view section, std::string_view key) {
  // A key missing from the table gives nullopt, not a guessed form.
  if (const SettingDefault* d = TableEntry(app, section, key)) return d->form;
  return std::nullopt;
}

std::optional<std::string> DefaultSetting(std::string_view app, std::string_view section, std::string_view key) {
  std::string a = Lower(app), s = Lower(section), k = Lower(key);
  // The three Strat keys have no table entry. Their defaults come from the stored "NBO" setting,
  // compared without case. Any organisation other than the two named gets "0".
  if (a == "qrn" && s == "members" && (k == "stratb" || k == "stratc" || k == "stratd")) {
    std::string nbo = Lower(ReadSetting("QRN", "Members", "NBO"));
    if (nbo != "zeltan" && nbo != "wbu") return "0";
    return k == "stratb" ? "48" : k == "stratc" ? "31" : "13";
  }
  const SettingDefault* d = TableEntry(app, section, key);
  // A key that is neither in the table nor one of the Strat keys has no default, and the caller
  // gets nullopt.
  if (!d) return std::nullopt;
  std::string v = d->value;
  // Only the first "{home}" in a value is replaced. Every table value holds at most one, for
  // example "{home}/KVUserMovements.txt".
  auto pos = v.find("{home}");
  if (pos != std::string::npos) {
    std::string home;
    try {
      // If the program folder can't be read, the exception is swallowed and an empty string goes
      // in. "{home}/P2P" then becomes "/P2P".
      home = Settings().programFolder().string();
    } catch (const std::exception&) {
    }
    // The 6 is the length of "{home}".
    v.replace(pos, 6, home);
  }
  return v;
}

const std::vector<TransferKey>& TransferList() {
  // Each entry pairs a section name with the store and key it belongs to. Some sections draw keys
  // from several stores; for example, "Club Defaults" takes keys from QRN, Folder and KV.
  static const std::vector<TransferKey> list = [] {
    std::vector<TransferKey> t;
    auto add = [&t](const char* ini, const char* app, std::string_view keys) {
      for (const auto& k : Split(keys)) t.push_back({ini, app, k});
    };
    add("Admin", "QRN", "chkMAPI, ClubEmailAddress, PC Browser");
    add("Admin", "Folder", "ClubId, ClubPassword");
    add("Admin", "KV", "InitDirE");
    add("Bridgemate", "QRN", "BMFile, BridgeUnit, HostName, optNotepad, optHTM, optScroll, Password, UserName, WebPage");
    add("Club Defaults", "QRN", "Country, WebSite");
    add("Club Defaults", "Folder", kDetailTextKeys);
    add("Club Defaults", "KV",
        "ButlerDrops, IMPScoring, MPEventType, MPNumBoards, MPNumTables, MPScale, MPScaleIndex, MPWinAward, "
        "P2PCharged, Scoring, SimpleMPs, VPScale");
    add("Email", "QRN", "FromAddress, SMTP, ToAddress");
    add("Event Details", "QRN", "Country, WebSite");
    add("Event Details", "Folder", kDetailTextKeys);
    add("Event Details", "KV", "ButlerDrops, IMPScoring, MPScale, P2PCharged, Scoring, Session, SimpleMPs, VPScale");
    add("MasterPoints", "QRN", "ClubFactor");
    add("MasterPoints", "Folder", "ClubName, ClubNumber");
    add("MasterPoints", "KV", "Prefix");
    // StratB, StratC and StratD are transferred even though the table has no entry for them. Their
    // defaults come only from DefaultSetting's special case.
    add("Members", "QRN",
        "chkSetHandicaps, GradeBandB, GradeBandC, GradeBandD, ZeltanTime, InitDirD, InitDirP, InitDirX, NBO, "
        "optGradeBand, optRank, StratB, StratC, StratD");
    add("Members", "Folder", "MembersFile");
    add("Names", "QRN", "chkAZOrder, chkConvertPC");
    add("Names", "KV", "chkNBOInput, chkRound1Lineup, InitDir");
    add("Printer", "QRN",
        "HTMBgd, HTMCol, HTMNormalFont, HTMNormalFontSize, HTMRanksFont, HTMRanksFontSize, HTMRow, HTMTable, "
        "LeftMargin, MoveCardColor, NotePadFont, NotePadFontSize");
    add("Properties", "QRN", "InitDirX, Rank, Strat");
    add("Scoring", "QRN", "AutoBoard, NoTrailZeros, NSOrder, OmitVulCheck, Prompt, UStyle");
    add("UpdateMovements", "QRN", "chkSets");
    add("ChangeData", "Folder", "EventsFile");
    add("ChangeData", "KV", "UserMovementsFile");
    for (const auto& o : BridgemateOptions())
      if (o.inClubSettings && std::string_view(o.key) != "HomeTableEntry") add("ClubSettings", "KV", o.key);
    add("EventList", "KV", "chkDateOrder");
    add("FormPosition", "KV", "Left, Top");
    add("ImportDeal", "KV", "InitDir, optType");
    add("ImportEvent", "KV", "InitDir, InitDirE");
    for (const auto& k : Split(kResultsKeys))
      if (k != "chkRKMasterpoints" && k != "chkSCFullDetails" && k != "chkTRContracts") add("Results", "KV", k);
    add("Select Movement", "KV",
        "optClub, optClubM, optEWAdd0, optEWAdd1, optEWAdd2, optEWAdd3, optSpecial, optStandard, optStandardClub");
    for (const auto& o : BridgemateOptions())
      if (o.transfers) add("Settings", "KV", o.key);
    add("Settings", "RFCM", "BMPlayerDBLocation");
    return t;
  }();
  return list;
}

}  // namespace marvolt
