#include "tools/assetgen/Echo.h"

#include <algorithm>
#include <cmath>

namespace AssetGen {

namespace {

constexpr double Inaudible = 0.001;
constexpr double LongestTail = 6.0;

} // namespace

double Echo::Tail(const EchoParams& params) {
    if (params.delay <= 0.0 || params.mix <= 0.0) {
        return 0.0;
    }
    if (params.feedback <= 0.0) {
        return params.delay;
    }
    const double repeats = std::log(Inaudible) / std::log(params.feedback);
    return std::min(params.delay * (1.0 + repeats), LongestTail);
}

void Echo::Apply(std::vector<double>& samples, const EchoParams& params, int sampleRate, bool circular) {
    const auto count = samples.size();
    const auto delay = static_cast<std::size_t>(std::lround(params.delay * sampleRate));
    if (delay == 0 || params.mix <= 0.0 || delay >= count) {
        return;
    }
    // wet[t] = dry[t - delay] + feedback * wet[t - delay]. Around a loop the recursion runs over several
    // periods, until what is left of the first one is inaudible, and the last period is kept.
    std::vector<double> wet(count, 0.0);
    std::size_t periods = 1;
    if (circular) {
        const double periodSeconds = static_cast<double>(count) / sampleRate;
        periods = 1 + static_cast<std::size_t>(std::ceil(Tail(params) / periodSeconds));
    }
    for (std::size_t t = delay; t < periods * count; ++t) {
        const std::size_t from = (t - delay) % count;
        if (!circular && t >= count) {
            break;
        }
        wet[t % count] = samples[from] + params.feedback * wet[from];
    }
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] += params.mix * wet[i];
    }
}

} // namespace AssetGen
