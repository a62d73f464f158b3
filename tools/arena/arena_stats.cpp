/*
 * Times the computer player's card choices and turns the arena's per-policy scores and decision
 * times into JSON fragments. TimedPolicy wraps another policy and adds each choice's wall time,
 * thread processor time and, for a PimcPlayer, its search nodes to a DecisionStats it shares with
 * the caller. Interval gives the mean with a normal 95% interval, which PoliciesJson uses per
 * policy and for the paired margin. PoliciesJson and DecisionsJson each return one key and its
 * value without outer braces, ready to be joined into the summary line.
 */
#include "arena_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <sstream>

#include <time.h>

#include "ai/pimc_player.h"

namespace rovan::arena {

namespace {

// Processor time of the calling thread only. Time spent by other search threads is not counted
// here.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

// The chosen place is passed back unchanged. Nodes are read from LastChoice after the call, and
// only when the inner policy is a PimcPlayer; other policies add wall and processor times but no
// nodes.
int TimedPolicy::ChooseCard(const GameState& g, int seat) {
    const double cpuStart = ThreadCpuMs();
    const auto start = std::chrono::steady_clock::now();
    const int place = Inner.ChooseCard(g, seat);
    const auto end = std::chrono::steady_clock::now();
    Stats.Ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    Stats.CpuMs.push_back(ThreadCpuMs() - cpuStart);
    if (const auto* pimc = dynamic_cast<const ai::PimcPlayer*>(&Inner)) Stats.Nodes += pimc->LastChoice().Nodes;
    return place;
}

// Uses the sample deviation (n−1). One sample gives a deviation of 0, so Low and High equal the
// mean; no samples give all zeros. Example: samples 1 and 3 give mean 2, deviation √2 and
// half-width 1.96·√2/√2 = 1.96, so the interval is [0.04, 3.96].
MeanInterval Interval(const std::vector<double>& samples) {
    MeanInterval r;
    if (samples.empty()) return r;
    const double n = static_cast<double>(samples.size());
    double sum = 0.0;
    for (double v : samples) sum += v;
    r.Mean = sum / n;
    double squares = 0.0;
    for (double v : samples) squares += (v - r.Mean) * (v - r.Mean);
    const double sd = samples.size() > 1 ? std::sqrt(squares / (n - 1.0)) : 0.0;
    const double half = 1.96 * sd / std::sqrt(n);
    r.Low = r.Mean - half;
    r.High = r.Mean + half;
    return r;
}

namespace {

// The text is cut to fit the 64-byte buffer.
std::string Number(double v, const char* format = "%.4f") {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

std::string IntervalJson(const MeanInterval& r) {
    return "{\"mean\":" + Number(r.Mean) + ",\"ci95\":[" + Number(r.Low) + "," + Number(r.High) + "]}";
}

}  // namespace

// Policies missing from the scores are skipped. The margin pairs the two lists index by index, up
// to the shorter one. Example: a = {10, −4} and b = {2, 0} give the differences {8, −4}, with a
// mean of 2.
std::string PoliciesJson(const PolicyScores& scores, const std::vector<std::string>& order) {
    std::ostringstream out;
    out << "\"policies\":{";
    bool first = true;
    for (const std::string& name : order) {
        const auto it = scores.Samples.find(name);
        if (it == scores.Samples.end()) continue;
        out << (first ? "" : ",") << "\"" << name << "\":" << IntervalJson(Interval(it->second));
        first = false;
    }
    out << "}";
    if (order.size() == 2) {
        const auto& a = scores.Samples.at(order[0]);
        const auto& b = scores.Samples.at(order[1]);
        std::vector<double> diff;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) diff.push_back(a[i] - b[i]);
        const MeanInterval m = Interval(diff);
        out << ",\"margin\":{\"of\":\"" << order[0] << "\",\"over\":\"" << order[1] << "\",\"mean\":" << Number(m.Mean)
            << ",\"ci95\":[" << Number(m.Low) << "," << Number(m.High) << "]}";
    }
    return out.str();
}

namespace {

// The q-quantile of sorted values (the smallest value with at least q of them at or below it).
double Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0.0;
    // Example with 4 values: q = 0.5 gives ceil(2) = 2 and index 1; q = 0.99 gives ceil(3.96) = 4
    // and index 3; q = 1.0 also gives index 3, the maximum. q = 0 gives i = 0, which is clamped to
    // index 0.
    const auto i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size() - 1, i == 0 ? 0 : i - 1)];
}

}  // namespace

// Sorts copies so the stats keep their order of play. "count" counts wall-time samples, and
// "total_ms" is their sum.
std::string DecisionsJson(const DecisionStats& stats) {
    std::vector<double> ms = stats.Ms, cpu = stats.CpuMs;
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    std::ostringstream out;
    out << "\"decisions\":{\"count\":" << ms.size() << ",\"median_ms\":" << Number(Quantile(ms, 0.5), "%.3f")
        << ",\"p99_ms\":" << Number(Quantile(ms, 0.99), "%.3f") << ",\"max_ms\":" << Number(Quantile(ms, 1.0), "%.3f")
        << ",\"nodes\":" << stats.Nodes << ",\"cpu_median_ms\":" << Number(Quantile(cpu, 0.5), "%.3f")
        << ",\"cpu_max_ms\":" << Number(Quantile(cpu, 1.0), "%.3f")
        << ",\"total_ms\":" << Number(std::accumulate(ms.begin(), ms.end(), 0.0), "%.1f") << "}";
    return out.str();
}

}  // namespace rovan::arena
