// The sound cues, synthesised: 16-bit mono WAV at 44100 Hz. Card sounds are shaped
// noise, result sounds are bell-like chimes (a few decaying partials per note).
#include <QByteArray>
#include <QtEndian>
#include <cmath>
#include <vector>

#include "art.h"

namespace artgen {
namespace {

constexpr int kRate = 44100;
using Wave = std::vector<double>;

Wave Silence(double seconds) { return Wave(static_cast<std::size_t>(seconds * kRate), 0.0); }

void Add(Wave& into, const Wave& sound, double atSeconds, double gain = 1.0) {
    const auto start = static_cast<std::size_t>(atSeconds * kRate);
    if (into.size() < start + sound.size()) into.resize(start + sound.size(), 0.0);
    for (std::size_t i = 0; i < sound.size(); ++i) into[start + i] += gain * sound[i];
}

double Frequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A struck bell or glass: partials with their own decays.
Wave Chime(double freq, double seconds, double decay = 3.0) {
    Wave w = Silence(seconds);
    const double partials[][3] = {{1.0, 1.0, 1.0}, {2.0, 0.35, 1.8}, {3.01, 0.16, 2.6}, {4.2, 0.07, 3.5}};
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.004);
        double v = 0;
        for (const auto& p : partials) v += p[1] * std::sin(2 * M_PI * freq * p[0] * t) * std::exp(-t * decay * p[2]);
        w[i] = attack * v;
    }
    return w;
}

// Noise through a one-pole band (high-pass then low-pass), with an exponential decay.
Wave Burst(double seconds, double decay, double lowCut, double highCut, Noise& n) {
    Wave w = Silence(seconds);
    const double a = std::exp(-2 * M_PI * highCut / kRate);
    const double b = std::exp(-2 * M_PI * lowCut / kRate);
    double low = 0, slow = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double white = n.Unit() * 2 - 1;
        low = (1 - a) * white + a * low;  // low-pass at highCut
        slow = (1 - b) * low + b * slow;  // its low part below lowCut
        w[i] = (low - slow) * std::exp(-t * decay) * std::min(1.0, t / 0.0008);
    }
    return w;
}

Wave Tone(double freq, double seconds, double decay, double harmonics) {
    Wave w = Silence(seconds);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double s = std::sin(2 * M_PI * freq * t) + harmonics * std::sin(2 * M_PI * freq * 2 * t) +
                         harmonics * 0.5 * std::sin(2 * M_PI * freq * 3 * t);
        w[i] = s * std::exp(-t * decay) * std::min(1.0, t / 0.005);
    }
    return w;
}

// Normalise to a comfortable peak and fade the ends, so nothing clicks.
QByteArray ToWav(Wave w, double peak) {
    double max = 1e-9;
    for (double v : w) max = std::max(max, std::abs(v));
    // A very short fade in keeps a snap's attack; a longer fade out hides the cut.
    const std::size_t fadeIn = std::min<std::size_t>(w.size() / 8, kRate / 2000);
    const std::size_t fade = std::min<std::size_t>(w.size() / 4, kRate / 200);
    for (std::size_t i = 0; i < w.size(); ++i) {
        double v = w[i] / max * peak;
        if (i < fadeIn) v *= static_cast<double>(i) / static_cast<double>(fadeIn);
        if (w.size() - i <= fade) v *= static_cast<double>(w.size() - i - 1) / static_cast<double>(fade);
        w[i] = v;
    }
    const auto dataBytes = static_cast<quint32>(w.size() * 2);
    QByteArray out;
    auto put32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto put16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    out.append("RIFF");
    put32(36 + dataBytes);
    out.append("WAVEfmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    out.append("data");
    put32(dataBytes);
    for (double v : w) put16(static_cast<quint16>(static_cast<qint16>(std::lround(std::clamp(v, -1.0, 1.0) * 32767))));
    return out;
}

Wave CardSnap(Noise& n) {
    Wave w;
    Add(w, Burst(0.09, 55, 900, 7000, n), 0);
    Add(w, Tone(170, 0.06, 70, 0.2), 0, 0.35);
    Add(w, Burst(0.05, 90, 2500, 9000, n), 0.012, 0.4);
    return w;
}

Wave Riffle(Noise& n) {
    // Cards falling from two halves: clicks, quick at first, then slowing, and the
    // soft slap of the squared deck at the end.
    Wave w = Silence(0.95);
    double t = 0.02;
    for (int i = 0; i < 46; ++i) {
        const double gain = 0.55 + 0.45 * n.Unit();
        Add(w, Burst(0.018, 260, 1500, 8000, n), t, gain);
        t += 0.012 + 0.006 * (i / 46.0) + 0.004 * n.Unit();
    }
    Add(w, Burst(0.12, 40, 300, 3000, n), t + 0.05, 0.9);
    return w;
}

Wave Buzz() {
    // Two soft low buzzes: a square wave rounded off by a low-pass.
    Wave w;
    for (int k = 0; k < 2; ++k) {
        Wave b = Silence(0.13);
        double low = 0;
        const double a = std::exp(-2 * M_PI * 900.0 / kRate);
        for (std::size_t i = 0; i < b.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double sq = std::sin(2 * M_PI * 130 * t) > 0 ? 1.0 : -1.0;
            low = (1 - a) * sq + a * low;
            const double env = std::min(1.0, t / 0.01) * std::min(1.0, (0.13 - t) / 0.03);
            b[i] = low * env;
        }
        Add(w, b, k * 0.17);
    }
    return w;
}

Wave Notes(const std::vector<int>& midi, double step, double length, double decay) {
    Wave w;
    for (std::size_t i = 0; i < midi.size(); ++i)
        Add(w, Chime(Frequency(midi[i]), length, decay), static_cast<double>(i) * step);
    return w;
}

}  // namespace

void MakeSounds(Output& out) {
    Noise n(2024);
    auto save = [&](const char* name, const Wave& w, double peak) {
        out.File("sounds", QString(name) + ".wav", ToWav(w, peak));
    };

    save("WHodsDo", CardSnap(n), 0.7);
    save("WTasoKo", Riffle(n), 0.6);
    save("WWrongs", Buzz(), 0.3);

    // A window opens: a soft rising two-note glass.
    Wave open;
    Add(open, Chime(Frequency(79), 0.35, 9), 0);
    Add(open, Chime(Frequency(84), 0.4, 8), 0.06, 0.8);
    save("WOpenFo", open, 0.4);

    // A chat line: two quick high blips.
    Wave chat;
    Add(chat, Tone(1320, 0.07, 40, 0.1), 0);
    Add(chat, Tone(1760, 0.09, 35, 0.1), 0.08);
    save("WToMenK", chat, 0.35);

    save("WKoGood", Notes({72, 76, 79}, 0.09, 0.7, 4), 0.55);                // C E G up
    save("WKoBads", Notes({67, 63, 60}, 0.13, 0.8, 3.5), 0.5);               // G Eb C down
    save("WKoGutX", Notes({72, 76, 79, 84, 88, 91}, 0.06, 0.8, 3.5), 0.55);  // sparkling run

    Wave best = Notes({72, 76, 79, 84}, 0.14, 0.9, 2.5);
    for (int m : {72, 76, 79, 84, 88}) Add(best, Chime(Frequency(m), 1.6, 1.6), 0.62, 0.5);
    save("WFiBest", best, 0.6);
    Wave good = Notes({76, 79}, 0.14, 0.9, 2.5);
    for (int m : {72, 76, 79, 84}) Add(good, Chime(Frequency(m), 1.2, 2.0), 0.3, 0.5);
    save("WFiGood", good, 0.55);
    Wave bad;
    const int fall[] = {55, 54, 53, 52};
    for (int i = 0; i < 4; ++i) Add(bad, Tone(Frequency(fall[i]), i == 3 ? 0.9 : 0.32, i == 3 ? 2.2 : 5, 0.5), i * 0.3);
    save("WFiBads", bad, 0.45);

    // The move clock: a wooden tick, and a sharper tick with a beep in the last seconds.
    Wave tick;
    Add(tick, Burst(0.04, 140, 1500, 6000, n), 0);
    Add(tick, Tone(1900, 0.03, 160, 0), 0, 0.4);
    save("STimerA", tick, 0.45);
    Wave urgent;
    Add(urgent, Burst(0.03, 160, 2500, 9000, n), 0);
    Add(urgent, Tone(880, 0.1, 25, 0.2), 0.005, 0.6);
    save("STimerB", urgent, 0.5);
}

}  // namespace artgen
