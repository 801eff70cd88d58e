// The frequency charts: for every board, each different score with how often it came up and
// what it earned each side.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/text.h"
#include "reports/modReportFormat.h"
#include "reports/modTravellers.h"
#include "reports/modTravellersShared.h"
#include "scoring/modTotals.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace fs = std::filesystem;
using namespace detail;

namespace {

// The rows of a board's table: every row up to the first whose weight is 0.
std::size_t RowCount(const std::vector<FreqRow>& table) {
  std::size_t n = 0;
  while (n < table.size() && table[n].Weight != 0) ++n;
  return n;
}

// The heading of a side's value column: the side and the unit ("NS MP", "EW XIMPs"), so the two
// columns of the same unit tell which is which.
std::string SideUnit(const char* side, int scoring) { return std::string(side) + " " + UnitName(scoring); }

bool IsNotApplicable(float v) { return v == kNotApplicable; }

// A count as it stands: whole counts as integers, the parts of weighted scores as decimals.
std::string CountText(float count) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, count);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

enum class ScoreKind { Fouled, Percentage, Ordinary };
ScoreKind KindOf(const FreqRow& row) {
  const int s = static_cast<int>(row.Score);
  if (s >= 10000) return ScoreKind::Percentage;
  if (s <= -12400) return ScoreKind::Fouled;
  return ScoreKind::Ordinary;
}

std::string PercentagesOf(const FreqRow& row) {
  const int code = static_cast<int>(row.Score) - 10000;
  return FormatPattern(std::to_string(code / 100), "@@") + "/" + FormatPattern(std::to_string(code % 100), "@@");
}

// The score column: a fouled score with "F", an assigned score as its two percentages.
std::string ScoreText(const FreqRow& row, bool html) {
  const int s = static_cast<int>(row.Score);
  switch (KindOf(row)) {
    case ScoreKind::Fouled: return FormatPattern(std::to_string(s + 20000), "@@@@@F");
    case ScoreKind::Percentage: return PercentagesOf(row) + (html ? "" : " ");
    case ScoreKind::Ordinary: break;
  }
  return FormatPattern(std::to_string(s), html ? "@@@@@" : "@@@@@ ");
}

std::string NSText(const FreqRow& row, std::string_view pattern, const char* instead) {
  return IsNotApplicable(row.NSResult) ? std::string(instead) : FormatNumberPattern(row.NSResult, pattern);
}
std::string EWText(const FreqRow& row, std::string_view pattern, const char* instead) {
  return IsNotApplicable(row.EWResult) ? std::string(instead) : FormatNumberPattern(row.EWResult, pattern);
}

// How far a row's result leans to North-South, 0 (all East-West) to 1: for match points its share
// of the top, for the other methods its place between the board's lowest and highest values.
double NSShare(const std::vector<FreqRow>& table, std::size_t rows, std::size_t r, bool matchPoints, double top) {
  const FreqRow& row = table[r];
  const bool fromEW = IsNotApplicable(row.NSResult);
  if (fromEW && IsNotApplicable(row.EWResult)) return 0.5;
  auto value = [&](const FreqRow& x) { return fromEW ? x.EWResult : x.NSResult; };
  double share;
  if (matchPoints) {
    if (top <= 0) return 0.5;
    share = value(row) / top;
  } else {
    double lo = 0, hi = 0;
    bool any = false;
    for (std::size_t i = 0; i < rows; ++i) {
      const float v = value(table[i]);
      if (IsNotApplicable(v)) continue;
      lo = any ? std::min<double>(lo, v) : v;
      hi = any ? std::max<double>(hi, v) : v;
      any = true;
    }
    if (!any || hi <= lo) return 0.5;
    share = (value(row) - lo) / (hi - lo);
  }
  share = std::clamp(share, 0.0, 1.0);
  return fromEW ? 1 - share : share;
}

// The bar of one row: as long as its frequency against the board's most frequent score, coloured
// by how far the result leans to either side. A coloured cell and an empty one in a table of the
// cell's full width: both the browsers and the program's own window draw that (the window takes
// no width from a style).
std::string BarCell(float count, float most, double nsShare) {
  const int percent = most > 0 ? std::clamp(static_cast<int>(std::lround(100.0 * count / most)), 1, 100) : 0;
  const std::string colour = BarColour(nsShare);
  auto width = [](int p) { return "WIDTH='" + std::to_string(p) + "%' STYLE=\"border:0;width:" + std::to_string(p) + "%"; };
  std::string cell =
      "<TD ALIGN=LEFT STYLE=\"padding:1px 4px\">"
      "<TABLE CELLSPACING=0 CELLPADDING=0 WIDTH=120 STYLE=\"border:0;margin:0;padding:0;width:120px\"><TR>"
      "<TD BGCOLOR=\"" + colour + "\" " + width(percent) + ";height:11px;background-color:" + colour + "\"></TD>";
  if (percent < 100) cell += "<TD " + width(100 - percent) + "\"></TD>";
  return cell + "</TR></TABLE></TD>";
}

}  // namespace

std::string BarColour(double nsShare) {
  const double t = std::clamp(nsShare, 0.0, 1.0);
  auto channel = [](const char* colour, int i) { return std::stoi(std::string(colour + 1 + 2 * i, 2), nullptr, 16); };
  char buf[8];
  int c[3];
  for (int i = 0; i < 3; ++i)
    c[i] = static_cast<int>(std::lround(channel(kEWBarColour, i) + t * (channel(kNSBarColour, i) - channel(kEWBarColour, i))));
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c[0], c[1], c[2]);
  return buf;
}

void PrintFrequencyChart(ReportWriter& w, const FrequencySession& s, int b, int e, bool linePrint) {
  PrintSessionHeading(w, s.Heading);
  if (ShowsNeubergTop(s.Scoring)) {
    const std::string top = "Neuberg Top = " + std::to_string(NeubergTop(*s.Tables, std::max(s.FirstBoard, 1)));
    if (w.html()) {
      w.CellH4(top);
      w.EndLine();
    } else {
      Field(w, top);
      w.EndLine();
    }
  }
  b = std::max({b, s.FirstBoard, 1});
  e = std::min({e, s.LastBoard, kMaxBoards});
  while (b <= e && RowCount(s.Tables->FreqTable(b)) == 0) ++b;
  while (e >= b && RowCount(s.Tables->FreqTable(e)) == 0) --e;
  if (b > e) return;
  if (w.html())
    PrintFCHTM(w, s, b, e);
  else
    PrintFC(w, s, b, e, linePrint);
}

void PrintFC(ReportWriter& w, const FrequencySession& s, int b, int e, bool linePrint) {
  const bool datum = IsButlerOrAggregate(s.Scoring.Scoring);
  const std::string ns = ExpandString(SideUnit("NS", s.Scoring.Scoring), 8, false);
  const std::string ew = ExpandString(SideUnit("EW", s.Scoring.Scoring), 8, false);
  for (int first = b; first <= e; first += 3) {
    const int last = std::min(first + 2, e);
    if (linePrint) w.PrintPageBreakPoint();
    if (s.Hands) PrintDealTXT(w, *s.Hands, first, last, 3, false, s.Analysis);

    std::string rule;
    for (int i = first; i <= last; ++i) rule += std::string(6, ' ') + std::string(34, '=');
    Rule(w, rule);

    for (int i = first; i <= last; ++i) {
      if (i > first) Gap(w, 6);
      Field(w, "Board " + ExpandString(std::to_string(i), 2, true));
      if (datum)
        w.CellCentreColSpan(" DATUM NS " + ExpandString(std::to_string(s.Tables->BoardDatum(i)), 6, true), 2);
      else
        w.CellCentreColSpan(std::string(26, ' '), 3);
    }
    w.EndLine();
    for (int i = first; i <= last; ++i) {
      if (i > first) Gap(w, 6);
      for (const char* h : {"Score ", "   Frq", " AJFrq"}) Field(w, h);
      Field(w, ns);
      Field(w, ew);
    }
    w.EndLine();
    Rule(w, rule);

    // Every row of every table: a board can have up to the table's full size of different scores.
    std::size_t rows = 0;
    for (int i = first; i <= last; ++i) rows = std::max(rows, RowCount(s.Tables->FreqTable(i)));
    for (std::size_t r = 0; r < rows; ++r) {
      for (int i = first; i <= last; ++i) {
        if (i > first) Gap(w, 6);
        const std::vector<FreqRow>& table = s.Tables->FreqTable(i);
        if (r >= RowCount(table)) {
          Gap(w, 34);
          continue;
        }
        const FreqRow& row = table[r];
        Field(w, ScoreText(row, false));
        Field(w, FormatPattern(CountText(row.Count), " @@@@@"));
        Field(w, FormatNumberPattern(row.Weight, " @@@@@"));
        Field(w, NSText(row, " @@@@@@@", "   EWFrq"));
        Field(w, EWText(row, " @@@@@@@", "   NSFrq"));
      }
      w.EndLine();
    }
  }
}

void PrintFCHTM(ReportWriter& w, const FrequencySession& s, int b, int e) {
  const bool datum = IsButlerOrAggregate(s.Scoring.Scoring);
  const bool matchPoints = s.Scoring.Scoring == kPairs || s.Scoring.Scoring == kUSPairs;
  for (int i = b; i <= e; ++i) {
    PrintTrHTMTable(w, i, b, e, 3);
    w.WriteLine("<TD Width='33.3333333333333%'>");
    w.WriteLine(
        "<TABLE  ALIGN=CENTER Width=\"100\"  CELLPADDING=1 "
        "STYLE=\"font-family:Times New Roman;font-weight:normal;font-size:11pt\">");
    // Six columns: the five of the chart and the frequency bar.
    w.RowStart(RowColour::Title);
    std::string title = "<TH COLSPAN=6 WIDTH='100%'>Board " + std::to_string(i) + "&nbsp;";
    if (datum) title += " Datum NS " + ExpandString(std::to_string(s.Tables->BoardDatum(i)), 5, true);
    w.WriteLine(title + "</TH></TR>");
    if (s.Hands && s.Hands->Present(i)) {
      w.Write("<TR><TH COLSPAN=6>");
      PrintDealHTM(w, *s.Hands, i);
      PrintDDRow(w, s.Analysis, i, 6);
    }
    w.RowStart(RowColour::Heading);
    for (const char* h : {"Score", "  Frq", " AJFrq"}) w.HTMTH(h);
    w.HTMTH(SideUnit("NS", s.Scoring.Scoring));
    w.HTMTH(SideUnit("EW", s.Scoring.Scoring));
    w.HTMTH("Spread");
    w.WriteLine("</TR>");
    w.WriteLine("<TBODY ALIGN=CENTER>");

    // As many rows as the longest table of this layout row of three.
    const int rowFirst = b + (i - b) / 3 * 3;
    const int rowLast = std::min(rowFirst + 2, e);
    std::size_t rows = 0;
    for (int k = rowFirst; k <= rowLast; ++k) rows = std::max(rows, RowCount(s.Tables->FreqTable(k)));
    const std::vector<FreqRow>& table = s.Tables->FreqTable(i);
    const std::size_t own = RowCount(table);
    float most = 0;
    for (std::size_t r = 0; r < own; ++r) most = std::max(most, table[r].Count);
    const double top = s.Tables->BoardTop(i);
    for (std::size_t r = 0; r < rows; ++r) {
      w.RowStart(RowColour::Data);
      if (r >= own) {
        for (int c = 0; c < 6; ++c) w.HTMTD("");
      } else {
        const FreqRow& row = table[r];
        w.HTMTD(ScoreText(row, true));
        w.HTMTD(FormatPattern(CountText(row.Count), "@@@@"));
        w.HTMTD(FormatTwoDecimals(row.Weight));
        w.HTMTD(NSText(row, "@@@@@@", "EWFrq"));
        w.HTMTD(EWText(row, "@@@@@@", "NSFrq"));
        w.Write(BarCell(row.Count, most, NSShare(table, own, r, matchPoints, top)));
      }
      w.WriteLine("</TR>");
    }
    w.WriteLine("</TBODY></TABLE>");
    w.WriteLine("</TD>");
  }
  w.WriteLine("</TBODY></TABLE>");
}

void ReportFrequencyChart(int n, const fs::path& file, int fileType, const FrequencyOptions& o, bool excel) {
  (void)excel;  // the ".xls" form is the same HTML under another name
  const EventRecord& event = Events(n);
  ReportWriter w(fileType, file);
  w.SetCountry(event.Country);
  const std::string title = Trim(ReportHeadingOf(event));
  if (w.html()) {
    w.PrintHTMHeader("Frequency Chart", false);
    w.CellH2(title);
    w.EndLine();
    w.CellH2("Frequency Chart");
    w.EndLine();
  } else {
    w.CellLeft(title);
    w.EndLine();
  }

  const int low = o.LowBoard < 1 ? 1 : o.LowBoard;
  const int high = std::min(o.HighBoard, kMaxBoards);
  const UnitScope scope = ScopeOf(n, o.Session, o.InSection);
  bool first = true;
  for (const ScoredUnit& u : scope.Units) {
    auto tables = std::make_unique<MatchPointTables>();
    GetMatchPoints(u.View, *tables);
    std::unique_ptr<HandSet> hands;
    if (o.HandRecords) hands = HandsFor(u);
    std::optional<DealAnalysis> analysis;
    if (hands) analysis = AnalysisFor(u, o.Analysis);
    if (!first && o.LinePrint) w.PrintPageBreak();
    first = false;

    FrequencySession s;
    s.Heading = SessionHeading(u.Session, u.SectionPart);
    s.Scoring = u.View.Options;
    s.Tables = tables.get();
    s.Hands = hands.get();
    s.Analysis = analysis ? &*analysis : nullptr;
    s.FirstBoard = kMaxBoards + 1;
    s.LastBoard = 0;
    for (const SectionRef& ref : u.View.Sections) {
      if (!ref.Record) continue;
      s.FirstBoard = std::min<int>(s.FirstBoard, std::max<int>(ref.Record->FirstBoard, 1));
      s.LastBoard = std::max<int>(s.LastBoard, ref.Record->LastBoard);
    }
    PrintFrequencyChart(w, s, low, high, o.LinePrint);
  }

  w.PrintHTMFooter();
  w.Close();
}

}  // namespace marvolt
