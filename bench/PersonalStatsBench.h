#pragma once

namespace domorabench {

// Registers the home pages' figure cases of the stand-in (bench_personalstats.cpp):
// HomeFigures, HomeDetail and HomeRanking, each Ours and Baseline, at 1,000,000 listings.
void registerPersonalCases();

} // namespace domorabench
