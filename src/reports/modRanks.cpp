#include "reports/modRanks.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "masterpoints/modMasterpoints.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "reports/ReportWriter.h"
#include "reports/modClubPrint.h"
#include "reports/modPrizes.h"
#include "reports/modReportFiles.h"
#include "reports/modReportFormat.h"
#include "scoring/modTotals.h"
#include "settings/modSettings.h"
#include "setup/modNames.h"
#include "setup/modProperties.h"
#include "shell/modEvents.h"
#include "shell/modLinks.h"

namespace marvolt {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxFilter = 4;

bool IsMultiSession(const EventRecord& r) { return r.EventKind == kKindMultiSession; }
bool IsControlEvent(const EventRecord& r) { return r.EventKind == kKindMultiSection || IsMultiSession(r); }

std::size_t At(int j) { return static_cast<std::size_t>(j); }

// The event is its current event while the report runs; afterwards the event open before is
// current again and a control event holds its full section list, however the report ended.
class ReportScope {
 public:
  explicit ReportScope(int n) : n_(n), saved_(CurrentEvent()) {
    SetCurrentEvent(n);
    if (IsControlEvent(Events(n))) {
      full_ = AllComponents(n);
      RestoreList();
    }
  }
  ~ReportScope() {
    try {
      RestoreList();
      SetCurrentEvent(saved_);
    } catch (...) {
      // The store went away under the report: nothing is left to restore.
    }
  }
  ReportScope(const ReportScope&) = delete;
  ReportScope& operator=(const ReportScope&) = delete;

 private:
  void RestoreList() {
    if (full_.empty()) return;
    EventRecord& r = Events(n_);
    r.Components.fill(0);
    int k = 0;
    for (int e : full_)
      if (k < kMaxComponents) r.Components[At(++k)] = static_cast<int16_t>(e);
    r.ComponentCount = static_cast<uint8_t>(k);
  }
  int n_;
  int saved_;
  std::vector<int> full_;
};

// A number as it reads, without trailing zeros: 12.5, -3, 0.
std::string PlainNumber(float v) {
  if (v == 0) return "0";
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : "0";
}

// A text of at most `limit` characters, trimmed.
std::string Cut(const std::string& text, int limit) {
  std::string s = TrimSpaces(text);
  return TrimSpaces(CutText(s, limit));
}

// The sections a section position counts in: the session's for a multisession event, else the
// event's own list.
std::vector<SectionRef> PositionList(int n, int session) {
  return SessionSections(n, IsMultiSession(Events(n)) ? std::max(session, 1) : 0);
}

const SectionRef& ChosenSection(const std::vector<SectionRef>& list, int sectionNo) {
  if (sectionNo < 1 || static_cast<std::size_t>(sectionNo) > list.size())
    throw MarvoltError(ErrSubscript, "Section " + std::to_string(sectionNo) + " is not in the session's section list");
  return list[At(sectionNo - 1)];
}

// The players of the chosen section as indices of the totals: for a multisession event through
// that session's links to the overall players.
std::vector<int> SectionPlayers(int n, int session, int sectionNo) {
  const std::vector<SectionRef> list = PositionList(n, session);
  const SectionRef& sec = ChosenSection(list, sectionNo);
  if (!IsMultiSession(Events(n))) return FindSectionGroups(n).at(At(sectionNo - 1)).Players;
  std::vector<int> players;
  const Links links = SetLinks();
  for (int p = 1; p <= std::clamp<int>(sec.Record->PlayerCount, 0, kMaxPlayers); ++p) {
    const int j = links.LinkedPlayer(session, links.PlayerIndex(p, sec.EventNo));
    if (j > 0) players.push_back(j);
  }
  return players;
}

// One group when the event is ranked as a whole: its override, or no section playing a
// four-winner movement of its own. The kind of a control event itself says nothing.
bool OneWinnerRanking(int n) {
  const EventRecord& e = Events(n);
  if (e.OneWinnerOverride) return true;
  for (const SectionRef& s : SessionSections(n, IsMultiSession(e) ? 1 : 0))
    if (s.Record->EventKind == kKindFourWinner && !s.Record->OneWinnerOverride) return false;
  return true;
}

// "   Received r of t scores.": every line of every board of the event's sections (every session
// of a multisession event), r of them not empty.
std::string ReceivedText(int n) {
  const EventRecord& e = Events(n);
  std::vector<int> list;
  if (IsMultiSession(e))
    list = AllComponents(n);
  else
    for (const SectionRef& s : SessionSections(n, 0)) list.push_back(s.EventNo);
  int received = 0, total = 0;
  for (int sec : list) {
    const EventRecord& r = Events(sec);
    for (int b = 1; b <= std::min<int>(r.LastBoard, kMaxBoards); ++b) {
      const int lines = BoardLineCount(r, b);
      total += lines;
      for (int row = 1; row <= lines; ++row)
        if (r.Travellers[At(b)][At(row)].Score != kScoreNoResult) ++received;
    }
  }
  return "   Received " + std::to_string(received) + " of " + std::to_string(total) + " scores.";
}

// The director's name follows the players and boards; the scorer, the note and the scores
// received come after it.
std::string SummaryLine(int n, const EventTotals& t, const std::string& note) {
  const EventRecord& e = Events(n);
  int players = 0;
  for (int j = 1; j <= t.PlayerCount; ++j)
    if (!t.Missing[At(j)]) ++players;
  const int boards = e.LastBoard - std::max<int>(e.FirstBoard, 1) + 1;
  std::string line = std::to_string(players) + " Players " + std::to_string(boards) + " Board " + " Individual";
  const std::string director = TrimSpaces(e.Director), scorer = TrimSpaces(e.Scorer);
  if (!director.empty()) line += "  Director: " + director;
  if (!scorer.empty()) line += "  Scorer: " + scorer;
  if (!note.empty()) line += "  Note: " + note;
  return line + ReceivedText(n);
}

enum class TotalKind { MatchPoints, Aggregate, Imps };

TotalKind KindOf(int scoring) {
  if (scoring == kAggregate) return TotalKind::Aggregate;
  if (scoring >= kCrossImpsNF && scoring <= kButler) return TotalKind::Imps;
  return TotalKind::MatchPoints;  // Pairs, US Pairs and any unknown method, scored as match points
}

bool Factored(int scoring) { return scoring == kCrossImpsF || scoring == kCrossImpsQ || scoring == kButlerF; }

// The headings of the total columns before the carry-forward.
std::vector<const char*> TotalHeadings(int scoring) {
  switch (scoring) {
    case kCrossImpsNF:
      return {"    XImpN"};
    case kCrossImpsF:
      return {"    XImpC", "   XImpCF"};
    case kCrossImpsQ:
      return {"    XImpQ", "   XImpQF"};
    case kButlerF:
      return {"  ButlerN", "  ButlerF"};
    case kAggregate:
      return {"      Agg"};
    case kButler:
      return {"  ButlerN"};
    default:
      return {"    Total"};
  }
}

// An adjustment or a carry-forward in seven places; blank when there is none.
std::string AmountCell(float c) { return c == 0 ? std::string(7, ' ') : FormatPattern(PlainNumber(c), "@@@@@@@"); }

}  // namespace

std::vector<RanksGroup> RanksGroups(int n, int players) {
  std::vector<RanksGroup> groups;
  if (OneWinnerRanking(n)) {
    RanksGroup all{"OVERALL", {}};
    for (int j = 1; j <= players; ++j) all.Players.push_back(j);
    groups.push_back(std::move(all));
    return groups;
  }
  const DirectionGroups d = FindDirectionGroups(n);
  const char* const headings[4] = {"NORTH", "SOUTH", "EAST", "WEST"};
  for (int k = 0; k < 4; ++k) {
    RanksGroup g{headings[k], {}};
    for (int j : d.Players[k])
      if (j >= 1 && j <= players) g.Players.push_back(j);
    groups.push_back(std::move(g));
  }
  return groups;
}

void PrintHeader(ReportWriter& w, int n, int session, int sectionNo) {
  const EventRecord& e = Events(n);
  std::string line = "Session ";
  line += IsMultiSession(e) && session == 0 ? "All " : std::to_string(session);
  if (sectionNo > 0) {
    const std::vector<SectionRef> list = PositionList(n, session);
    line += " Section " + ExpandString(TrimSpaces(ChosenSection(list, sectionNo).Record->SectionName), 30, true);
  } else if (IsControlEvent(e)) {
    line += " Section All";
  } else {
    line += " Section " + TrimSpaces(e.SectionName);
  }
  w.CellH3(line);
  w.EndLine();
}

std::string TiedRankText(const EventTotals& t, int player, const std::string& pattern) {
  const int rank = t.RankTied[At(player)];
  const bool shared = rank >= 1 && rank <= t.Ranks.size() && t.Ranks.EqualCompRank[At(rank)] > 1;
  return FormatPattern(rank > 0 ? std::to_string(rank) : "", pattern) + (shared ? "=" : " ");
}

void PrintRanks(ReportWriter& w, int n, EventTotals& t, int session, int sectionNo, const RanksOptions& o) {
  const EventRecord& e = Events(n);
  if (o.Header) {
    PrintHeader(w, n, session, sectionNo);
    const std::string summary = SummaryLine(n, t, o.Note);
    if (w.html()) {
      // The gaps between the parts are kept on the page as the text sheet has them.
      std::string html = HtmlEscape(summary);
      for (std::size_t at = html.find("  "); at != std::string::npos; at = html.find("  ", at + 6))
        html.replace(at, 1, "&nbsp;");
      w.CellH4(Markup{html});
      w.WriteLine("<BR>");
    } else {
      w.CellH4(summary);
      w.EndLine();
    }
  }

  const std::vector<RanksGroup> groups = RanksGroups(n, t.PlayerCount);
  // The awards of each group's ranking over the whole event, worked out once: with a section
  // chosen its players keep the places they hold in the event.
  std::optional<MasterpointAwards> awards;
  if (o.MasterPoints && !(IsMultiSession(e) && session != 0)) {
    for (const RanksGroup& g : groups) GetRanks(t, g.Players, false);
    AwardFlags unused;
    awards = SetMPs(n, t, 1, t.PlayerCount, kMPKindRanks, unused);
  }

  std::vector<char> inSection;
  if (sectionNo > 0) {
    inSection.assign(At(t.PlayerCount) + 1, 0);
    for (int j : SectionPlayers(n, session, sectionNo))
      if (j >= 1 && j <= t.PlayerCount) inSection[At(j)] = 1;
  }
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (i > 0 && o.LinePrint) w.PrintPageBreakPoint();
    std::vector<int> players;
    for (int j : groups[i].Players)
      if (inSection.empty() || inSection[At(j)]) players.push_back(j);
    PrintRanksSub(w, n, t, session, groups[i].Heading, players, awards ? &*awards : nullptr, o);
  }
}

void PrintRanksSub(ReportWriter& w, int n, EventTotals& t, int session, const std::string& heading,
                   const std::vector<int>& players, const MasterpointAwards* awards, const RanksOptions& o) {
  const EventRecord& e = Events(n);
  const int scoring = t.Scoring;
  const TotalKind kind = KindOf(scoring);

  // Ranked: the group's players of the table who are not missing. Listed: those of them the
  // category filter keeps; the filter takes no one out of the ranking.
  std::vector<int> ranked;
  for (int j : players)
    if (j >= 1 && j <= t.PlayerCount && !t.Missing[At(j)]) ranked.push_back(j);
  std::sort(ranked.begin(), ranked.end());
  ranked.erase(std::unique(ranked.begin(), ranked.end()), ranked.end());
  const std::string filter = Upper(Cut(o.Filter, kMaxFilter));
  auto listed = [&](int j) {
    if (filter.empty()) return true;
    const std::string category = Upper(TrimSpaces(t.Category[At(j)]));
    return !category.empty() && category.find(filter) != std::string::npos;
  };
  bool anyCategory = false;
  for (int j : ranked)
    if (listed(j) && !TrimSpaces(t.Category[At(j)]).empty()) anyCategory = true;

  GetRanks(t, ranked, false);
  std::vector<int> plainRank(At(t.PlayerCount) + 1, 0);
  for (int j : ranked) plainRank[At(j)] = t.RankTied[At(j)];
  AwardFlags flags;
  if (awards) SetAwardFlags(*awards, t.Ranks, 1, t.PlayerCount, flags);
  const bool handicaps = o.Handicaps && kind == TotalKind::MatchPoints;
  if (handicaps) GetRanks(t, ranked, true);
  std::vector<char> prize;
  if (o.Prizes) prize = SetPrizes(n, t);
  const AwardColumns c = AwardColumnsFor(e, flags, o.Stratdetail);
  std::vector<std::string> strat;
  if (e.Stratified) strat = SetArrayStratLevel(n);
  NBOArray nbo;
  if (o.NBONumbers) nbo = SetArrayNBO(n);
  const bool sessionTotals = o.SessionTotals && IsMultiSession(e) && session == 0;

  // Headings.
  w.PrintTableStart(true);
  w.RowStart(RowColour::Heading);
  w.HdrCentre("Rank");
  w.HdrCentre(" Ind");
  if (anyCategory) w.HdrCentre(" Caty");
  if (e.Stratified) PrintHdrStrats(w, c);
  const int pad = std::max<int>(14 - static_cast<int>(heading.size()), 0);
  w.HdrLeft(" Name [" + heading + " RANKS]" + std::string(At(pad), ' '));
  if (sessionTotals)
    for (int s = 1; s <= t.SessionCount; ++s) w.HdrCentre(ExpandString(std::to_string(s) + "  Sess", 8, false));
  if (t.HasAdjust) w.HdrCentre("    Adj");
  w.HdrCentre(" Bds");
  for (const char* h : TotalHeadings(scoring)) w.HdrCentre(h);
  if (t.HasCarry) {
    w.HdrCentre("    C/F");
    w.HdrCentre("    Total");
  }
  if (kind == TotalKind::MatchPoints) {
    w.HdrCentre("   Max");
    w.HdrCentre(" %Score");
  } else if (kind == TotalKind::Aggregate) {
    w.HdrCentre("  Agg%");
  }
  if (handicaps) {
    w.HdrCentre("     Hcp");
    w.HdrCentre(" WithHCP%");
  }
  if (c.Green) PrintHdrGPs(w, c);
  if (c.Local) PrintHdrLPs(w, c);
  if (o.Prizes) PrintHdrPrize(w);
  if (o.NBONumbers) PrintHdrMemNos(w);
  const std::string rule(TextWidth(w.headings()), '=');
  if (w.html())
    w.RowEnd();
  else
    w.PrintHeadings();

  // Rows: in rank order (a tie in ascending index), or in index order.
  std::vector<int> order;
  if (o.PlayerOrder) {
    order = ranked;
  } else {
    for (int pos = 1; pos <= t.Ranks.size(); ++pos) order.push_back(t.Ranks.CompRanked[At(pos)]);
  }
  static const PlayerAward kNoAward;
  for (int j : order) {
    if (!listed(j)) continue;
    const std::size_t u = At(j);
    const PlayerAward& award = awards ? awards->Player(j) : kNoAward;
    w.RowStart(RowColour::Data);
    w.CellCentre(TiedRankText(t, j, "@@@"));
    w.CellCentre(FormatPattern(std::to_string(j), " @@@"));
    if (anyCategory) w.CellCentre(FormatPattern(TrimSpaces(t.Category[u]), "! @@@@"));
    if (e.Stratified) PrintStrats(w, c, u < strat.size() ? strat[u] : std::string("A"), award);
    w.CellLeft(FormatPattern(DecodeNumber(t.Names[u]), "! " + std::string(27, '@')));
    if (sessionTotals) {
      for (int s = 1; s <= t.SessionCount; ++s) {
        const float v = t.SessionTotal[u][At(s)];
        const bool plain = scoring == kButlerF || scoring == kButler || scoring == kAggregate;
        w.CellCentre(plain ? FormatPattern(PlainNumber(v), "  @@@@@@") : FormatNumberPattern(v, " @@@@@@@"));
      }
    }
    if (t.HasAdjust) w.CellCentre(AmountCell(t.AdjustByPlayer[u]));
    w.CellCentre(FormatPattern(std::to_string(t.BoardsPlayed[u]), " @@@"));

    const float total = t.TotalScore[u], carry = t.CarryForward[u], sum = total + carry;
    switch (kind) {
      case TotalKind::MatchPoints: {
        if (t.HasCarry) {
          w.CellCentre(FormatNumberPattern(total, " @@@@@@@@"));
          w.CellCentre(AmountCell(carry));
        }
        w.CellCentre(FormatNumberPattern(sum, " @@@@@@@"));
        w.CellCentre(FormatPattern(std::to_string(t.MaxScore[u]), " @@@@@"));
        std::string percent = FormatNumberPattern(t.Percent[u], " @@@@@@");
        if (handicaps) percent += FormatPattern("(" + std::to_string(plainRank[u]) + ")", "@@@@");
        w.CellCentre(percent);
        break;
      }
      case TotalKind::Aggregate:
        if (t.HasCarry) {
          w.CellCentre(FormatNumberPattern(total, " @@@@@@@@"));
          w.CellCentre(AmountCell(carry));
        }
        w.CellCentre(FormatPattern(PlainNumber(sum), " @@@@@@@@"));
        w.CellCentre(FormatNumberPattern(t.AggPercent[u], "@@@@@@"));
        break;
      case TotalKind::Imps:
        if (Factored(scoring)) w.CellCentre(FormatNumberPattern(t.UnfactoredTotal[u], " @@@@@@@@"));
        if (t.HasCarry) {
          w.CellCentre(FormatNumberPattern(total, " @@@@@@@@"));
          w.CellCentre(AmountCell(carry));
        }
        w.CellCentre(FormatNumberPattern(sum, " @@@@@@@@"));
        break;
    }
    if (handicaps) {
      w.CellCentre(FormatPattern(PlainNumber(t.Handicap[u]), " @@@"));
      w.CellCentre(FormatNumberPattern(t.RankKey[u], "   @@@@@@"));
    }
    if (c.Green) PrintGPs(w, c, award);
    if (c.Local) PrintLPs(w, c, award);
    if (o.Prizes) PrintPrize(w, u < prize.size() ? prize[u] : ' ');
    if (o.NBONumbers) PrintMemNos(w, u < nbo.numbers.size() ? nbo.numbers[u] : std::string());
    w.RowEnd();
  }
  w.TableEnd();
  if (w.text()) w.WriteLine(rule);
  // A line between the tables of the groups on the page.
  if (w.html()) w.WriteLine("<BR>");
}

void ReportRanks(int n, const fs::path& file, int fileType, const RanksOptions& o, bool /*excel*/) {
  if (n < 1 || n > kMaxEvents || Events(n).EventNo == 0)
    throw MarvoltError(ErrSubscript, "Event " + std::to_string(n) + " does not exist");
  ReportScope scope(n);
  const EventRecord& e = Events(n);
  const bool multi = IsMultiSession(e);

  RanksOptions opt = o;
  if (multi) {
    if (opt.Session < 0 || opt.Session > std::max<int>(e.SessionCount, 1))
      throw MarvoltError(ErrSubscript, "Event " + std::to_string(n) + " has no session " + std::to_string(opt.Session));
    if (opt.Session == 0) opt.SectionNo = 0;
  } else {
    opt.Session = 1;
  }
  if (opt.SectionNo != 0) ChosenSection(PositionList(n, opt.Session), opt.SectionNo);

  // A scrolling club print starts as text: the score cards that end it make the scrolling page.
  ReportWriter w(o.ClubPrint && fileType == kFileTypeScroll ? kFileTypeText : fileType, file);
  w.SetCountry(e.Country);
  w.SetScrollRefresh(o.HTMRefresh);
  w.PrintHTMHeader("Ranks", o.HTMRefresh);
  if (o.Header) {
    w.CellH2(ReportHeadingOf(e));
    w.EndLine();
  }
  if (w.html()) {
    if (o.ClubPrint) {
      w.WriteLine("<h2><b><a name=Ranks>Ranks</a>&nbsp;&nbsp;&nbsp;&nbsp;</b></h2>");
      w.WriteLine("<a href='#Travellers'>Travellers</a>&nbsp;&nbsp;&nbsp;&nbsp;");
      w.WriteLine("<a href='#ScoreCards'>ScoreCards</a>");
      w.WriteLine("<br>");
    } else if (o.Header) {
      w.CellH2("Ranks");
      w.EndLine();
    }
  }

  // Only the results screen keeps the note; every other report shows the one it is given, or
  // the stored one.
  const std::string note = Cut(o.Note, kMaxRanksNote);
  if (opt.StoreNote && note != TrimSpaces(e.EventNote)) {
    // A note the file would not keep is not kept in memory either; the report still shows it.
    ChangeEvent(n, "ReportRanks", [&](EventRecord& r) { r.EventNote = note; }, "modRanks");
  }
  opt.Note = note.empty() ? Cut(Events(n).EventNote, kMaxRanksNote) : note;

  if (opt.MasterPoints && Upper(TrimSpaces(e.MPScale)) == "NO") {
    MsgBox(kMsgNoMPScale, Buttons::OK, Icon::Warning);
    opt.MasterPoints = false;
  }

  if (IsControlEvent(e) && e.InSection) {
    // Each section is ranked as an event of its own: a multisession event's sections of the
    // session reported (of every session for 0), a multi-section event's all.
    std::vector<SectionRef> sections;
    if (opt.SectionNo > 0) {
      sections.push_back(ChosenSection(PositionList(n, opt.Session), opt.SectionNo));
    } else if (multi && opt.Session == 0) {
      for (int sec : AllComponents(n)) sections.push_back({sec, &Events(sec)});
    } else {
      sections = PositionList(n, opt.Session);
    }
    RanksOptions so = opt;
    so.SessionTotals = false;
    for (const SectionRef& sec : sections) {
      SetCurrentEvent(sec.EventNo);
      EventTotals t = GetTotals(sec.EventNo, 0, 0, opt.ExcAdjs);
      PrintRanks(w, sec.EventNo, t, sec.Record->SessionNo, 0, so);
    }
    SetCurrentEvent(n);
  } else {
    EventTotals t = GetTotals(n, opt.Session, opt.Session, opt.ExcAdjs);
    PrintRanks(w, n, t, opt.Session, opt.SectionNo, opt);
  }

  if (o.Header) w.PrintPrintedLine();
  if (o.ClubPrint) {
    if (w.text() && o.LinePrint) w.PrintPageBreak();
  } else {
    w.PrintHTMFooter();
  }
  w.Close();
}

fs::path ReportDefault(int n) {
  if (n < 1 || n > kMaxEvents || Events(n).EventNo == 0)
    throw MarvoltError(ErrSubscript, "Event " + std::to_string(n) + " does not exist");
  const EventRecord& e = Events(n);
  const fs::path file = ReportDefaultFileName(n, e.EventDate);

  // The results screen's ranks options as stored; session totals and player order are not kept.
  RanksOptions o;
  o.Header = true;
  o.ClubPrint = true;
  o.Session = IsMultiSession(e) && e.LinkSaved ? 0 : 1;
  o.Handicaps = ReadSettingBool("KV", "Results", "chkRKHandicaps");
  o.MasterPoints = ReadSettingBool("KV", "Results", "chkRKMasterpoints");
  o.NBONumbers = ReadSettingBool("KV", "Results", "chkRKNBONumbers");
  o.Stratdetail = ReadSettingBool("KV", "Results", "chkRKStratAwards");
  if (IsMultiSession(e)) {
    // A multisession event's results file is its ranks alone.
    ReportRanks(n, file, kFileTypeHTML, o);
    ReportWriter w(kFileTypeHTML, file, ReportWriter::Open::Append);
    w.PrintHTMFooter();
    w.Close();
    return file;
  }
  ClubPrintOptions club;
  club.ranks = o;
  TravellerOptions& tr = club.travellers;
  tr.Session = 1;
  tr.Bridgemate = ReadSettingBool("KV", "Results", "chkTRContracts");
  tr.OppNames = ReadSettingBool("KV", "Results", "chkTROppNames");
  tr.PlayOrder = ReadSettingBool("KV", "Results", "chkTRPlayOrder");
  tr.SuitOrder = ReadSettingBool("KV", "Results", "chkTRSuitOrder") && !tr.PlayOrder;
  tr.HandRecords = ReadSettingBool("KV", "Results", "chkTRHandRecords");
  tr.GroupSections = ReadSettingBool("KV", "Results", "chkTRGroupSections");
  // The score cards end the page: every player, every board, in the screen's stored form,
  // adjustments as in the ranks.
  club.cards.Session = 1;
  club.cards.Expanded = ReadSettingBool("KV", "Results", "chkSCExpanded");
  club.cards.Condensed = ReadSettingBool("KV", "Results", "chkSCCondensed");
  club.cards.ExcAdjs = o.ExcAdjs;
  club.cards.Handicaps = o.Handicaps;
  ReportClubPrint(n, file, kFileTypeHTML, club);
  return file;
}

}  // namespace marvolt
