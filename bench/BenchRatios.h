#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Bench {

// Runs the registered benchmarks, then prints each measured one against its bare baseline from the same
// run: pairs of (benchmark name, baseline name).
int RunWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs);

} // namespace Bench
