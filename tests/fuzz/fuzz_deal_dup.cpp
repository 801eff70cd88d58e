// A hand-record file read by the .dup reader, checked and printed.
#include "fuzz/FuzzDeal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return marvolt::fuzz::RunDealReader(marvolt::SetDealDUP, data, size);
}
