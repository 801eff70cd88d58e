// One record of the members file: decoded as every player-database operation reads it. A record
// that decodes must come back unchanged from its own bytes.
#include <bit>
#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "platform/errors.h"
#include "players/modMembers.h"

using namespace marvolt;

namespace {

bool Same(const MemberRecord& a, const MemberRecord& b) {
  return a.County == b.County && a.Deleted == b.Deleted && a.NBONo == b.NBONo && a.Email == b.Email &&
         a.EmailResults == b.EmailResults && a.FirstName == b.FirstName && a.Grade == b.Grade &&
         std::bit_cast<uint32_t>(a.Handicap) == std::bit_cast<uint32_t>(b.Handicap) && a.House == b.House &&
         a.ClubMember == b.ClubMember && a.MPRank == b.MPRank && a.Notes == b.Notes && a.Partner == b.Partner &&
         a.PID == b.PID && a.PostCode == b.PostCode && a.Strat == b.Strat && a.Surname == b.Surname &&
         a.Tag == b.Tag && a.TelH == b.TelH && a.TelM == b.TelM;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  MemberRecord r;
  try {
    r = DecodeMember(bytes);
  } catch (const MarvoltError&) {
    fuzz::Check(size < static_cast<size_t>(kMemberRecordSize), "a whole record was refused");
    return 0;
  }
  const std::string encoded = EncodeMember(r);
  fuzz::Check(encoded.size() == static_cast<size_t>(kMemberRecordSize), "the record is not 297 bytes");
  fuzz::Check(Same(DecodeMember(encoded), r), "the round trip changed the record");
  // The look-ups compare the texts of a record trimmed and in capitals.
  for (int offset : {MemberOffsets::Surname, MemberOffsets::FirstName, MemberOffsets::Tag, MemberOffsets::NBONo})
    members_text::UpperCp1252(members_text::Trim(MemberTextAt(bytes, offset, 8)));
  members_text::WithoutLeadingZeros(members_text::Trim(r.NBONo));
  return 0;
}
