// The USEBIO results file: the writer's escaping and encoding, and whole files parsed back.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "exchange/XmlWriter.h"
#include "exchange/modXML.h"
#include "masterpoints/modMasterpoints.h"
#include "platform/files.h"
#include "reports/RanksFixtures.h"
#include "scoring/modContracts.h"
#include "scoring/modTotals.h"
#include "settings/modSettings.h"
#include "setup/modNames.h"
#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

// ---- the writer ---------------------------------------------------------------------------

TEST(XmlEscapeTest, LatinOneBytesReferencesAndEscapes) {
  // XmlEscape reads UTF-8 and writes Latin-1. Code points up to 0xFF become single bytes, and
  // higher ones become decimal references. The five XML specials are escaped. C0 controls other
  // than tab are dropped. Each byte of a broken or cut sequence becomes one &#65533;, which is why
  // the truncated pair gives two.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"Smith & Co", "Smith &amp; Co"},
      {"<b>\"x\"'y'", "&lt;b&gt;&quot;x&quot;&apos;y&apos;"},
      {"O\xE2\x80\x99Neill", "O&#8217;Neill"},          // ’ is no Latin-1 character
      {"\xE2\x82\xAC 5, \xC5\x92uvre", "&#8364; 5, &#338;uvre"},  // € and Œ likewise
      {"Caf\xC3\xA9 \xC2\xA3", "Caf\xE9 \xA3"},          // é and £ are Latin-1 bytes
      {std::string("A\0B\x01\x1F\tC", 7), "AB\tC"},      // C0 controls dropped, tab kept
      {"bad \xFF byte", "bad &#65533; byte"},
      {"cut \xE2\x80", "cut &#65533;&#65533;"},
  };
  for (const Case& c : cases) EXPECT_EQ(XmlEscape(c.in), c.out) << c.in;
}

TEST(XmlEscapeTest, TidyAndCutCountCharacters) {
  // NULs count as padding beside the spaces and are trimmed from both ends.
  EXPECT_EQ(XmlTidy(std::string("  Riverside\0\0\0  ", 17)), "Riverside");
  // Five characters, never half of one.
  EXPECT_EQ(Utf8Left("O\xE2\x80\x99Neill", 2), "O\xE2\x80\x99");
  // Utf8Left counts characters, not bytes. The multi-byte character counts as one, and the cut
  // comes before escaping, so an ampersand also counts as one.
  EXPECT_EQ(Utf8Left("a&b", 2), "a&");
  // Eight characters of "Bridge & Co" end at the ampersand, which only becomes &amp; after the
  // cut.
  EXPECT_EQ(XmlEscape(Utf8Left("Bridge & Co", 8)), "Bridge &amp;");
}

TEST(XmlWriterTest, LayoutAndEmptyValues) {
  // The output shows the writer's rules. The declaration always names iso-8859-1. Each level
  // indents three spaces. A double hyphen in a comment is split, since XML forbids it. Values are
  // trimmed and escaped, and a value that trims to nothing writes no element at all.
  XmlWriter w;
  w.Prologue("USEBIO", "https://x.org/a.dtd");
  w.Open("USEBIO", {{"Version", "1.1"}});
  w.Comment("KV -- Event 3");
  w.Blank();
  w.Open("CLUB");
  w.Value("CLUB_NAME", " A & B ");
  w.Value("EMPTY", "  ");
  w.Close("CLUB");
  w.Close("USEBIO");
  EXPECT_EQ(w.bytes(),
            "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
            "<!DOCTYPE USEBIO SYSTEM \"https://x.org/a.dtd\">\n"
            "<USEBIO Version=\"1.1\">\n"
            "   <!-- KV - - Event 3 -->\n"
            "\n"
            "   <CLUB>\n"
            "      <CLUB_NAME>A &amp; B</CLUB_NAME>\n"
            "   </CLUB>\n"
            "</USEBIO>\n");
}

TEST(UsebioNamesTest, FileNamePartsAndScales) {
  // Path separators, wildcard and quote characters, and control bytes each become a hyphen.
  EXPECT_EQ(CleanFileNamePart("a/b\\c:d*e?f\"g<h>i|j\x01k"), "a-b-c-d-e-f-g-h-i-j-k");
  // Scale codes are matched regardless of case, and an unknown code gives the name Unknown.
  EXPECT_EQ(MasterPointScaleName("fa"), "Club Individual");
  EXPECT_EQ(MasterPointScaleName("ZG"), "Zeltan");
  EXPECT_EQ(MasterPointScaleName("XX"), "Unknown");
  struct Count {
    int boards, sessions, count;
  } counts[] = {{35, 1, 1}, {36, 2, 2}, {71, 2, 2}, {72, 2, 3}, {99, 4, 4}, {100, 2, 4}, {120, 6, 6}};
  // The session count depends on both the boards and the sessions given. For example, 71 boards
  // over 2 sessions count 2, while 72 count 3.
  for (const Count& c : counts) EXPECT_EQ(UsebioSessionCount(c.boards, c.sessions), c.count) << c.boards;
  // Hundredths of green points are rounded up from the decimal the award stands for.
  EXPECT_EQ(UsebioGreenHundredths(0.07), 7);
  EXPECT_EQ(UsebioGreenHundredths(0.35), 35);
  // Rounding is always upward once the decimal passes a hundredth, so 0.071 gives 8, while 0.07
  // and 0.35 stay exact.
  EXPECT_EQ(UsebioGreenHundredths(0.071), 8);
  EXPECT_EQ(UsebioGreenHundredths(12.5), 1250);
}

// ---- whole files --------------------------------------------------------------------------

constexpr const char* kClub = "Smith & Sons <Bridge> Club\xE2\x80\x99s Night \xC3\xA9t\xC3\xA9";  // > 30 characters
constexpr const char* kPlayer = "Ann O\xE2\x80\x99Neill & <Co>";

// ClubNight rebuilds event 1 with club details. Save stores the event and loads it back, so the
// writer reads the stored record rather than the edited one. Write keeps the outcome in written_
// for file-name checks, and it parses the bytes as Latin-1, keeping the declaration and doctype.
class UsebioTest : public test::HomeTest {
 protected:
  // Event 1: the club night of the ranks tests (ranks 1, 4 =1; 9, 12 =3; 8, 11 =5; ...), in England.
  EventRecord& ClubNight() {
    Events(1) = test::ClubNight(1);
    EventRecord& e = Events(1);
    e.ClubName = kClub;
    e.ClubNumber = "1234";
    e.Country = "England";
    e.EventCode = "10";
    e.ContactName = "Jo Bloggs";
    e.ContactEmail = "jo@example.org";
    e.PlayerNames[1] = kPlayer;
    return e;
  }
  void Save(int n) {
    BackupEvent(n);
    LoadEvent(n);
  }
  pugi::xml_document Write(int n, const UsebioOptions& o, std::string* bytes = nullptr) {
    const UsebioOutcome r = P2PWriteFile(n, o);
    EXPECT_TRUE(r.Written);
    written_ = r;
    const std::string file = ReadFileBytes(r.Xml);
    if (bytes) *bytes = file;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(file.data(), file.size(), pugi::parse_default | pugi::parse_declaration | pugi::parse_doctype,
                        pugi::encoding_latin1);
    EXPECT_TRUE(parsed) << parsed.description() << " at " << parsed.offset;
    return doc;
  }
  // Only element children are listed, so comments and text do not disturb order checks.
  static std::vector<std::string> Children(const pugi::xml_node& node) {
    std::vector<std::string> names;
    for (const pugi::xml_node& c : node.children())
      if (c.type() == pugi::node_element) names.push_back(c.name());
    return names;
  }
  // This returns an empty node when no PLAYER has that number, and an empty node tests false.
  static pugi::xml_node PlayerNo(const pugi::xml_node& participants, int number) {
    for (const pugi::xml_node& p : participants.children("PLAYER"))
      if (p.child("PLAYER_NUMBER").text().as_int() == number) return p;
    return {};
  }
  UsebioOutcome written_;
};

TEST_F(UsebioTest, OneSessionInOrderWithEveryTextEscaped) {
  ClubNight();
  Save(1);
  UsebioOptions o;
  o.Session = 1;
  std::string bytes;
  const pugi::xml_document doc = Write(1, o, &bytes);
  // The session number appears in the XML name as -S1. The report's .txt name has no session part.
  EXPECT_EQ(written_.Xml.filename().string(), "KVMar07-2026-1-S1.xml");
  EXPECT_EQ(written_.Report.filename().string(), "KVMar07-2026-1.txt");

  // The declaration the receiver relies on; the DTD named, never fetched.
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n", 0), 0u);
  EXPECT_NE(bytes.find("<!DOCTYPE USEBIO SYSTEM \"https://www.usebio.org/usebio/usebio_v1_1.dtd\">"),
            std::string::npos);
  // The club name is cut to 30 characters before escaping; ’ is a reference, é a Latin-1 byte,
  // and nothing in the file is a byte of the C1 range.
  EXPECT_NE(bytes.find("<CLUB_NAME>Smith &amp; Sons &lt;Bridge&gt; Club&#8217;s N</CLUB_NAME>"), std::string::npos);
  // The name as the names screen shows it (proper case), escaped.
  EXPECT_EQ(DecodeNumber(kPlayer), "Ann O\xE2\x80\x99neill & <co>");
  EXPECT_NE(bytes.find("<PLAYER_NAME>Ann O&#8217;neill &amp; &lt;co&gt;</PLAYER_NAME>"), std::string::npos);
  // Every byte is checked, so no character in the 0x80 to 0x9F range slips through as a raw
  // Latin-1 byte.
  for (unsigned char c : bytes) EXPECT_FALSE(c >= 0x80 && c < 0xA0) << int{c};

  const pugi::xml_node usebio = doc.child("USEBIO");
  EXPECT_STREQ(usebio.attribute("Version").value(), "1.1");
  EXPECT_STREQ(usebio.child("CLUB").child_value("CLUB_NAME"), "Smith & Sons <Bridge> Club\xE2\x80\x99s N");
  const pugi::xml_node event = usebio.child("EVENT");
  EXPECT_STREQ(event.attribute("EVENT_TYPE").value(), "INDIVIDUAL");
  EXPECT_EQ(Children(event),
            (std::vector<std::string>{"PROGRAM_NAME", "PROGRAM_VERSION", "EVENT_DESCRIPTION", "DATE",
                                      "MASTER_POINT_SCALE", "SESSION_COUNT", "SECTION_COUNT", "PLAYERS",
                                      "BOARDS_PLAYED", "P2P_CHARGE_RATE", "MPS_AWARDED_FLAG", "CONTACT", "SESSION"}));
  EXPECT_STREQ(event.child_value("EVENT_DESCRIPTION"), "Club Night Session 1");
  EXPECT_STREQ(event.child_value("P2P_CHARGE_RATE"), "10");
  EXPECT_STREQ(event.child_value("MPS_AWARDED_FLAG"), "N");
  // Twelve players, numbered 1 to 12, as the masterpoint loop later relies on.
  EXPECT_STREQ(event.child_value("PLAYERS"), "12");
  // An empty telephone is left out; the name and address stay.
  EXPECT_EQ(Children(event.child("CONTACT")), (std::vector<std::string>{"FULL_NAME", "EMAIL"}));

  const pugi::xml_node session = event.child("SESSION");
  EXPECT_STREQ(session.attribute("SESSION_ID").value(), "1");
  const pugi::xml_node section = session.child("SECTION");
  EXPECT_STREQ(section.attribute("SECTION_ID").value(), "A");
  const pugi::xml_node participants = section.child("PARTICIPANTS");
  EXPECT_EQ(Children(PlayerNo(participants, 1)),
            (std::vector<std::string>{"PLAYER_NUMBER", "PERCENTAGE", "PLACE", "PLAYER_NAME"}));
  EXPECT_EQ(PlayerNo(participants, 1).child_value("PLAYER_NAME"), DecodeNumber(kPlayer));
  EXPECT_STREQ(PlayerNo(participants, 1).attribute("RATEABLE").value(), "Y");
  // Ties are written "=" + rank; percentages with a full stop.
  EXPECT_STREQ(PlayerNo(participants, 4).child_value("PLACE"), "=1");
  EXPECT_STREQ(PlayerNo(participants, 9).child_value("PLACE"), "=3");
  EXPECT_STREQ(PlayerNo(participants, 2).child_value("PERCENTAGE"), "45.83");
  // No masterpoints for one session chosen.
  EXPECT_FALSE(participants.child("PLAYER").child("MASTER_POINTS"));
  int boards = 0;
  for (const pugi::xml_node& b : section.children("BOARD")) {
    ++boards;
    int lines = 0;
    // Element children only are counted, as a non-empty node is an element here.
    for (const pugi::xml_node& l : b.children("TRAVELLER_LINE")) lines += !l.empty();
    EXPECT_EQ(lines, 3);
  }
  // Twelve boards, each with three traveller lines, because every board was scored at three
  // tables.
  EXPECT_EQ(boards, 12);
  const pugi::xml_node line = section.child("BOARD").child("TRAVELLER_LINE");
  EXPECT_EQ(Children(line), (std::vector<std::string>{"N_PLAYER_NUMBER", "S_PLAYER_NUMBER", "E_PLAYER_NUMBER",
                                                      "W_PLAYER_NUMBER", "SCORE", "NS_MATCH_POINTS",
                                                      "EW_MATCH_POINTS"}));
  EXPECT_STREQ(line.child_value("SCORE"), "420");
  EXPECT_STREQ(line.child_value("W_PLAYER_NUMBER"), "10");

  // The event is marked as having had its file made, and saved.
  t.ReopenEvents();
  LoadEvent(1);
  EXPECT_TRUE(Events(1).UMSCreated);
}

// The forms of a traveller line: contract and tricks, a passed-out board, assigned and fouled
// scores, and a line without a result left out.
TEST_F(UsebioTest, TravellerLineForms) {
  EventRecord& e = ClubNight();
  // The helper writes one traveller row through the same encoders the program uses for contract,
  // lead and result. An empty lead or result encodes as nothing typed.
  auto set = [&](int b, int row, const char* contract, char declarer, const char* lead, const char* result, int score) {
    TravellerRow& l = e.Travellers[b][row];
    l.Contract = static_cast<uint8_t>(EncodeContract(contract));
    l.Declarer = declarer;
    l.Lead = static_cast<uint8_t>(EncodeLead(lead));
    l.Result = static_cast<uint8_t>(EncodeResult(result));
    l.Score = static_cast<int16_t>(score);
  };
  set(1, 1, "4S", 'N', "HK", "=", 420);
  set(1, 2, "3NT", 'E', "", "-2", 200);
  set(1, 3, "2H", 'S', "", "", 110);  // no result typed: no TRICKS
  set(2, 1, "PASS", ' ', "", "", 0);
  set(2, 2, "", ' ', "", "", 0);
  set(2, 3, "", ' ', "", "", 14060);
  set(3, 1, "4S", 'N', "HK", "=", -20000 + 420);  // fouled
  set(3, 3, "", ' ', "", "", 1);                   // not played
  // Board 3's third row is left without a score, so the writer asks whether to continue. The OK
  // answer is queued before Write runs.
  Save(1);
  t.dialogs().Answer(Answer::OK);  // "Only Received 35 of 36 scores - Continue?"
  UsebioOptions o;
  o.Session = 1;
  const pugi::xml_document doc = Write(1, o);
  const pugi::xml_node section = doc.select_node("/USEBIO/EVENT/SESSION/SECTION").node();
  std::vector<pugi::xml_node> boards;
  for (const pugi::xml_node& b : section.children("BOARD")) boards.push_back(b);
  ASSERT_EQ(boards.size(), 12u);
  auto lines = [](const pugi::xml_node& b) {
    std::vector<pugi::xml_node> v;
    for (const pugi::xml_node& l : b.children("TRAVELLER_LINE")) v.push_back(l);
    return v;
  };
  const auto b1 = lines(boards[0]), b2 = lines(boards[1]), b3 = lines(boards[2]);
  ASSERT_EQ(b1.size(), 3u);
  EXPECT_STREQ(b1[0].child_value("CONTRACT"), "4S");
  EXPECT_STREQ(b1[0].child_value("PLAYED_BY"), "N");
  EXPECT_STREQ(b1[0].child_value("LEAD"), "HK");
  // TRICKS is worked out from the contract level and result. 4S made gives 6+4 = 10, and 3NT two
  // down gives 6+3-2 = 7.
  EXPECT_STREQ(b1[0].child_value("TRICKS"), "10");
  EXPECT_STREQ(b1[1].child_value("TRICKS"), "7");
  EXPECT_FALSE(b1[2].child("TRICKS"));
  EXPECT_FALSE(b1[1].child("LEAD"));
  ASSERT_EQ(b2.size(), 3u);
  EXPECT_STREQ(b2[0].child_value("CONTRACT"), "PASS");
  // A passed-out board has no declarer, so PLAYED_BY is left out and TRICKS is 0.
  EXPECT_FALSE(b2[0].child("PLAYED_BY"));
  EXPECT_STREQ(b2[0].child_value("TRICKS"), "0");
  EXPECT_STREQ(b2[1].child_value("TRICKS"), "0");
  EXPECT_STREQ(b2[1].child_value("SCORE"), "0");
  // The row coded 14060 is written as the A-prefixed score A4060, with no contract elements.
  EXPECT_STREQ(b2[2].child_value("SCORE"), "A4060");
  EXPECT_FALSE(b2[2].child("CONTRACT"));
  // The row scored 1, marked not played, is dropped, leaving two lines on board 3.
  ASSERT_EQ(b3.size(), 2u);
  EXPECT_EQ(Children(b3[0]), (std::vector<std::string>{"N_PLAYER_NUMBER", "S_PLAYER_NUMBER", "E_PLAYER_NUMBER",
                                                       "W_PLAYER_NUMBER", "SCORE", "NS_MATCH_POINTS",
                                                       "EW_MATCH_POINTS"}));
  const std::string fouled = b3[0].child_value("SCORE");
  // The fouled row keeps only the player numbers, score and match points. Its score is five
  // characters starting with A, so the contract it held is not written.
  ASSERT_EQ(fouled.size(), 5u);
  EXPECT_EQ(fouled[0], 'A');
}

TEST_F(UsebioTest, ResultsOnlyFileCarriesTheComputedAwards) {
  EventRecord& e = ClubNight();
  e.MPScale = "FA";
  Save(1);
  UsebioOptions o;
  // A session past the event's last one makes a results-only file. The name has no -S part,
  // SESSION_ID is All, and the session holds participants but no boards.
  o.Session = 2;  // beyond the event's one session
  const pugi::xml_document doc = Write(1, o);
  EXPECT_EQ(written_.Xml.filename().string(), "KVMar07-2026-1.xml");
  const pugi::xml_node event = doc.child("USEBIO").child("EVENT");
  // The FA scale changes the charge rate written and sets the awards flag to Y.
  EXPECT_STREQ(event.child_value("P2P_CHARGE_RATE"), "02");
  EXPECT_STREQ(event.child_value("MPS_AWARDED_FLAG"), "Y");
  EXPECT_STREQ(event.child_value("MASTER_POINT_SCALE"), "Club Individual");
  const pugi::xml_node session = event.child("SESSION");
  EXPECT_STREQ(session.attribute("SESSION_ID").value(), "All");
  EXPECT_EQ(Children(session), (std::vector<std::string>{"PARTICIPANTS"}));

  // The awards are those the masterpoint module computes for the ranking.
  EventTotals t = GetTotals(1, 0, 0, false);
  GetRanks(t, 1, t.PlayerCount, false);
  const MasterpointAwards a = GetMasterpoints(1, t, 1, t.PlayerCount);
  ASSERT_TRUE(a.Computed);
  int withAwards = 0;
  for (int j = 1; j <= 12; ++j) {
    const pugi::xml_node p = PlayerNo(session.child("PARTICIPANTS"), j);
    ASSERT_TRUE(p) << j;
    std::string local, green;
    for (const pugi::xml_node& mp : p.children("MASTER_POINTS")) {
      if (std::string(mp.child_value("MASTER_POINT_TYPE")) == "GREEN") green = mp.child_value("MASTER_POINTS_AWARDED");
      else local = mp.child_value("MASTER_POINTS_AWARDED");
    }
    const PlayerAward& award = a.Player(j);
    EXPECT_EQ(local, award.Local > 0 ? std::to_string(award.Local) : "") << j;
    // Green points are written as hundredths through UsebioGreenHundredths. A zero award writes no
    // element.
    EXPECT_EQ(green, award.Green > 0 ? std::to_string(UsebioGreenHundredths(award.Green)) : "") << j;
    withAwards += award.Local > 0;
  }
  EXPECT_GT(withAwards, 0);
  // The awards stand before the name.
  EXPECT_EQ(Children(PlayerNo(session.child("PARTICIPANTS"), 1))[3], "MASTER_POINTS");
}

TEST_F(UsebioTest, AllSessionsOfAMultisessionEvent) {
  test::TwoSessions();
  // Slots 1 and 2 are the sessions of control event 10. Each is re-encoded into the store so the
  // writer reads these club details.
  for (int e : {1, 2, 10}) {
    Events(e).ClubName = "Riverside";
    Events(e).ClubNumber = "77";
    Events(e).Country = "Wales";
    Events(e).MPScale = "FA";
  }
  for (int e : {1, 2, 10}) Store().WriteSlots({{e, EncodeEventRecord(Events(e))}});
  LoadEvent(10);
  UsebioOptions o;
  o.Session = kUsebioAllSessions;
  const pugi::xml_document doc = Write(10, o);
  const pugi::xml_node event = doc.child("USEBIO").child("EVENT");
  EXPECT_STREQ(event.child_value("EVENT_DESCRIPTION"), "Two Nights Session All");
  // Asking for all sessions of a multi-session event leaves out the charge rate.
  EXPECT_FALSE(event.child("P2P_CHARGE_RATE"));
  std::vector<pugi::xml_node> sessions;
  for (const pugi::xml_node& s : event.children("SESSION")) sessions.push_back(s);
  ASSERT_EQ(sessions.size(), 2u);
  EXPECT_STREQ(sessions[0].attribute("SESSION_ID").value(), "1");
  EXPECT_STREQ(sessions[1].attribute("SESSION_ID").value(), "2");
  EXPECT_STREQ(sessions[1].child("SECTION").attribute("SECTION_ID").value(), "B");
  // Each session's own places: players 1, 2, 7, 8 lead session 1, overall 1, 2, 7, 8 (indices
  // 5, 6, 3, 4 of session 2) trail session 2.
  const pugi::xml_node p1 = sessions[0].child("SECTION").child("PARTICIPANTS");
  const pugi::xml_node p2 = sessions[1].child("SECTION").child("PARTICIPANTS");
  EXPECT_STREQ(PlayerNo(p1, 1).child_value("PLACE"), "=1");
  EXPECT_STREQ(PlayerNo(p1, 3).child_value("PLACE"), "=5");
  EXPECT_STREQ(PlayerNo(p2, 1).child_value("PLACE"), "=1");
  EXPECT_STREQ(PlayerNo(p2, 3).child_value("PLACE"), "=5");
  // The overall masterpoints sit once, in session 1.
  EXPECT_TRUE(doc.select_node("/USEBIO/EVENT/SESSION[@SESSION_ID='1']//MASTER_POINTS") ||
              !GetMasterpoints(10, GetTotals(10, 0, 0, false), 1, 8).Computed);
  EXPECT_FALSE(doc.select_node("/USEBIO/EVENT/SESSION[@SESSION_ID='2']//MASTER_POINTS"));
  // Traveller lines of session 2 name the overall players: index 1 of session 2 is overall 5.
  EXPECT_STREQ(sessions[1].child("SECTION").child("BOARD").child("TRAVELLER_LINE").child_value("N_PLAYER_NUMBER"), "5");

  // The event keeps its full component list and every component is marked and saved.
  EXPECT_EQ(Events(10).ComponentCount, 2);
  t.ReopenEvents();
  LoadEvent(10);
  EXPECT_EQ(Events(10).ComponentCount, 2);
  for (int e : {1, 2, 10}) EXPECT_TRUE(Events(e).UMSCreated) << e;
}

TEST_F(UsebioTest, VersionOneTwoWithLabelsAndPrizes) {
  EventRecord& e = ClubNight();
  // Prizes are indexed by finishing position. The texts include XML specials and a character
  // beyond Latin-1, so both escaping paths are tested.
  e.Prizes[1] = {"P", 1};
  e.Prizes[2] = {"1", 1};
  e.Prizes[3] = {"<", 1};
  e.Prizes[4] = {"\xE2\x80\x99", 1};
  e.PlayerCategory[9] = "V<&";
  e.PlayerCategory[8] = "\xE2\x80\x99";
  Save(1);
  // The DTD address is DTDBase followed by usebio/usebio_v1_2.dtd. Without the setting, the
  // default address seen in the first test is used.
  WriteSetting("KV", "XMLFolder", "DTDBase", "https://results.example.org/");
  UsebioOptions o;
  o.Session = 1;
  o.Version12 = true;
  o.SectionLabels = o.CategoryLabels = o.PrizeAwards = true;
  std::string bytes;
  const pugi::xml_document doc = Write(1, o, &bytes);
  EXPECT_NE(bytes.find("SYSTEM \"https://results.example.org/usebio/usebio_v1_2.dtd\""), std::string::npos);
  const pugi::xml_node event = doc.child("USEBIO").child("EVENT");
  // In version 1.2, BOARD_SCORING_METHOD comes first in EVENT, and LABELS declares the two label
  // names used per player.
  EXPECT_EQ(Children(event).front(), "BOARD_SCORING_METHOD");
  EXPECT_STREQ(event.child_value("BOARD_SCORING_METHOD"), "MATCH_POINTS");
  std::vector<std::string> labels;
  for (const pugi::xml_node& l : event.child("LABELS").children("NAME")) labels.push_back(l.text().get());
  EXPECT_EQ(labels, (std::vector<std::string>{"Section", "Category"}));
  const pugi::xml_node participants = doc.select_node("/USEBIO/EVENT/SESSION/SECTION/PARTICIPANTS").node();
  // The first place qualifies; his tied partner takes the prize of the leading places.
  EXPECT_STREQ(PlayerNo(participants, 1).child_value("QUALIFY"), "1Q");
  EXPECT_STREQ(PlayerNo(participants, 4).child_value("PRIZE"), "P");
  const pugi::xml_node p9 = PlayerNo(participants, 9);
  // For player 9, LABEL and PRIZE come right after the number, before the percentage and place.
  EXPECT_EQ(Children(p9), (std::vector<std::string>{"PLAYER_NUMBER", "LABEL", "PRIZE", "PERCENTAGE", "PLACE",
                                                    "PLAYER_NAME"}));
  EXPECT_STREQ(p9.child("LABEL").child_value("NAME"), "Category");
  EXPECT_STREQ(p9.child("LABEL").child_value("VALUE"), "V<&");
  EXPECT_STREQ(p9.child_value("PRIZE"), "<");
  EXPECT_NE(bytes.find("<PRIZE>&lt;</PRIZE>"), std::string::npos);
  EXPECT_NE(bytes.find("<VALUE>V&lt;&amp;</VALUE>"), std::string::npos);
  EXPECT_STREQ(PlayerNo(participants, 8).child_value("PRIZE"), "\xE2\x80\x99");
  EXPECT_NE(bytes.find("<PRIZE>&#8217;</PRIZE>"), std::string::npos);
}

TEST_F(UsebioTest, ChecksBeforeWriting) {
  // No club number: nothing written, the event not marked.
  EventRecord& e = ClubNight();
  // Without a club number the writer stops before any file. The event stays unmarked, so a later
  // try is not refused as already made.
  e.ClubNumber = "";
  Save(1);
  UsebioOptions o;
  o.Session = 1;
  EXPECT_FALSE(P2PWriteFile(1, o).Written);
  EXPECT_EQ(t.dialogs().Texts().back(), kMsgSetClubDetails);
  EXPECT_FALSE(Events(1).UMSCreated);

  // A board short of its results asks first; Cancel writes nothing.
  ClubNight().Travellers[5][2].Score = kScoreNoResult;
  Save(1);
  t.dialogs().Answer(Answer::Cancel);
  const UsebioOutcome declined = P2PWriteFile(1, o);
  EXPECT_FALSE(declined.Written);
  EXPECT_TRUE(declined.Declined);
  EXPECT_EQ(t.dialogs().Texts().back().rfind("Only Received ", 0), 0u);
  t.dialogs().Answer(Answer::OK);
  EXPECT_TRUE(P2PWriteFile(1, o).Written);
}

TEST_F(UsebioTest, LaterSessionNeedsTheLineMovement) {
  test::TwoSessions();
  for (int e : {1, 2, 10}) {
    Events(e).ClubName = "Riverside";
    Events(e).ClubNumber = "77";
    // With LinkSaved false on the sessions, a later session cannot be written. The refusal also
    // leaves ComponentCount as it was.
    Events(e).LinkSaved = false;
  }
  for (int e : {1, 2, 10}) Store().WriteSlots({{e, EncodeEventRecord(Events(e))}});
  LoadEvent(10);
  UsebioOptions o;
  o.Session = 2;
  EXPECT_FALSE(P2PWriteFile(10, o).Written);
  EXPECT_EQ(t.dialogs().Texts().back(), kMsgSetLineMovements);
  EXPECT_EQ(Events(10).ComponentCount, 2);
}

TEST_F(UsebioTest, ReportListsUnmatchedPlayers) {
  ClubNight();
  Save(1);
  UsebioOptions o;
  o.Session = 1;
  const UsebioOutcome r = P2PWriteFile(1, o);
  ASSERT_TRUE(r.Written);
  // None of the 12 players has a registered number, so all are reported unmatched by name in the
  // report lines.
  EXPECT_EQ(r.Unmatched, 12);
  const std::vector<std::string> lines = SetFileLines(r.Report, false);
  ASSERT_GT(lines.size(), 5u);
  // The report's second line is the heading, and its third is the XML path on its own.
  EXPECT_EQ(lines[1], "UMS FILE created in ");
  EXPECT_EQ(lines[2], r.Xml.string());
  EXPECT_EQ(lines[4], "Please resolve Zeltan numbers for the 12 UNMATCHED players before Upload");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "CLUB NUMBER        1234"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Player 2                   UNMATCHED "), lines.end());
}

TEST_F(UsebioTest, CommandLine) {
  Store().WriteSlots({{1, EncodeEventRecord(ClubNight())}});
  std::string out;
  const std::filesystem::path file = t.home() / "out" / "club.xml";
  // --out sets the XML path, and the report is placed beside it with a .txt extension. The command
  // prints only the written path.
  ASSERT_EQ(test::RunCli(t, "usebio 1 --session 1 --version 1.2 --out " + file.string(), out), 0) << out;
  EXPECT_EQ(out, file.string() + "\n");
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(std::filesystem::exists(t.home() / "out" / "club.txt"));
  // --results-only with no --session gives the default name without a session part.
  ASSERT_EQ(test::RunCli(t, "usebio 1 --results-only", out), 0) << out;
  EXPECT_NE(out.find("KVMar07-2026-1.xml"), std::string::npos) << out;
  // An unknown version or an out-of-range session makes the command exit with status 2.
  EXPECT_EQ(test::RunCli(t, "usebio 1 --version 2.0", out), 2);
  EXPECT_EQ(test::RunCli(t, "usebio 1 --session 21", out), 2);
}

}  // namespace
}  // namespace marvolt
