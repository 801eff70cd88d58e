// One slot of the events file: decoded and checked as the event store reads it. A slot that
// decodes must come back unchanged from its own image, and a record that passes the damage checks
// must be safe to list and to score.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "scoring/modMatchPoints.h"
#include "setup/modSelectMovement.h"
#include "shell/EventRecord.h"
#include "shell/modEvents.h"

using namespace marvolt;

namespace {

// Every stored field's exact bits, in file order; with names, the fields one by one.
struct FieldBits {
  bool named = false;
  std::string bits;
  std::vector<std::string> fields;
  void Add(const FieldName& n, const void* p, std::size_t len) {
    if (named) fields.push_back(FormatFieldName(n) + '=' + std::string(static_cast<const char*>(p), len));
    const auto size = static_cast<uint32_t>(len);
    bits.append(reinterpret_cast<const char*>(&size), 4).append(static_cast<const char*>(p), len);
  }
  void Byte(const FieldName& n, uint8_t& v) { Add(n, &v, 1); }
  void Char(const FieldName& n, char& v) { Add(n, &v, 1); }
  void Integer(const FieldName& n, int16_t& v) { Add(n, &v, 2); }
  void Boolean(const FieldName& n, bool& v) { Add(n, &v, 1); }
  void Single(const FieldName& n, float& v) { Add(n, &v, 4); }
  void Text(const FieldName& n, std::string& s, int) { Add(n, s.data(), s.size()); }
  void Skip(int) {}
};

FieldBits Fields(EventRecord& r, bool named) {
  FieldBits f;
  f.named = named;
  f.bits.reserve(1 << 17);
  VisitEventRecord(r, f);
  return f;
}

// The first field whose value differs.
std::string FirstDifference(EventRecord& a, EventRecord& b) {
  const FieldBits fa = Fields(a, true), fb = Fields(b, true);
  for (std::size_t i = 0; i < fa.fields.size(); ++i)
    if (fa.fields[i] != fb.fields[i]) return fa.fields[i].substr(0, fa.fields[i].find('='));
  return "no field";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::FuzzHome& home = fuzz::FuzzHome::Open();
  (void)home;
  if (size > static_cast<size_t>(kSlotSize)) return 0;  // the store reads one slot at a time
  auto r = std::make_unique<EventRecord>();
  DecodeEventRecord(fuzz::Bytes(data, size), *r);
  const std::string damage = CheckEventRecord(*r);

  const std::string image = EncodeEventRecord(*r);
  fuzz::Check(image.size() == static_cast<size_t>(kSlotSize), "the image is not one slot long");
  auto again = std::make_unique<EventRecord>();
  DecodeEventRecord(image, *again);
  if (Fields(*r, false).bits != Fields(*again, false).bits)
    fuzz::Fail("the round trip changed " + FirstDifference(*r, *again));
  fuzz::Check(CheckEventRecord(*again) == damage, "the round trip changed the damage checks");
  if (!damage.empty()) return 0;

  // What "event show" prints, the movement cards of a section and the scoring of its boards.
  ListEventFields(*r, [](void*, const std::string&, const std::string&) {}, nullptr);
  if (r->EventKind == kKindMultiSection || r->EventKind == kKindMultiSession) return 0;
  MoveCardsText(MovementOfEvent(*r), r->PlayerCount, r->FirstBoard);
  ScoringView view;
  view.Options = ScoringOptionsOf(*r);
  view.Sections.push_back({1, r.get()});
  auto tables = std::make_unique<MatchPointTables>();
  for (int b = 1; b <= kMaxBoards; ++b) SetMatchPoints(view, b, *tables);
  return 0;
}
