// The solver's own limit: the deals of a PBN file handed to libdds in one call, the way a
// program that does nothing else would (the reference beside `marvolt-cli hands analyse`).
//     bench_dds_minimal FILE.pbn
#include <dds/dll.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::ifstream in(argv[1]);
  auto deals = std::make_unique<ddTableDealsPBN>();
  std::string line;
  while (std::getline(in, line) && deals->noOfTables < MAXNOOFTABLES) {
    const auto at = line.find("[Deal \"");
    if (at == std::string::npos) continue;
    const std::string deal = line.substr(at + 7, line.rfind('"') - at - 7);
    std::snprintf(deals->deals[deals->noOfTables++].cards, sizeof deals->deals[0].cards, "%s", deal.c_str());
  }
  auto results = std::make_unique<ddTablesRes>();
  auto pars = std::make_unique<allParResults>();
  int filter[DDS_STRAINS] = {0, 0, 0, 0, 0};
  if (CalcAllTablesPBN(deals.get(), -1, filter, results.get(), pars.get()) != RETURN_NO_FAULT) return 1;
  int sum = 0;
  for (int i = 0; i < deals->noOfTables; ++i) {
    parResultsMaster master{};
    DealerParBin(&results->results[i], &master, i % 4, 0);
    sum += results->results[i].resTable[4][0] + master.score;
  }
  std::printf("%d deals solved (%d)\n", deals->noOfTables, sum);
  return 0;
}
