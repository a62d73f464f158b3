#include "arena_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "ai/pimc_player.h"

namespace rovan::arena {

int TimedPolicy::ChooseCard(const GameState& g, int seat) {
    const auto start = std::chrono::steady_clock::now();
    const int place = Inner.ChooseCard(g, seat);
    const auto end = std::chrono::steady_clock::now();
    Stats.Ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    if (const auto* pimc = dynamic_cast<const ai::PimcPlayer*>(&Inner)) Stats.Nodes += pimc->LastChoice().Nodes;
    return place;
}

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

std::string Number(double v, const char* format = "%.4f") {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

std::string IntervalJson(const MeanInterval& r) {
    return "{\"mean\":" + Number(r.Mean) + ",\"ci95\":[" + Number(r.Low) + "," + Number(r.High) + "]}";
}

}  // namespace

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

std::string DecisionsJson(const DecisionStats& stats) {
    std::vector<double> ms = stats.Ms;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        if (ms.empty()) return 0.0;
        const auto i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(ms.size()))) ;
        return ms[std::min(ms.size() - 1, i == 0 ? 0 : i - 1)];
    };
    std::ostringstream out;
    out << "\"decisions\":{\"count\":" << ms.size() << ",\"median_ms\":" << Number(at(0.5), "%.3f")
        << ",\"p99_ms\":" << Number(at(0.99), "%.3f") << ",\"max_ms\":" << Number(ms.empty() ? 0.0 : ms.back(), "%.3f")
        << ",\"nodes\":" << stats.Nodes << "}";
    return out.str();
}

}  // namespace rovan::arena
