/*
 * Synthesises the instruments as signals, one note, chord or hit per call. Tonal voices come from
 * summed sines, phase modulation, a wavetable or a plucked-string delay line; percussive and airy
 * ones from a falling sine or from filtered noise. An envelope or a level curve shapes most of
 * them, and some also get faded edges against clicks. Held voices return more than the asked
 * length, because their release comes after it.
 */
#include "Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include "Envelope.h"
#include "Filter.h"

namespace soundgen {
namespace {
constexpr double kTau = 2 * std::numbers::pi;
constexpr size_t kTableSize = 4096;

// One cycle of a waveform made of harmonics, read with a running phase; far cheaper than summing
// sines for every sample of a long chord.
class Wavetable {
public:
    explicit Wavetable(const std::function<double(int)>& harmonicLevel, int harmonics) {
        for (size_t i = 0; i < kTableSize; ++i) {
            double x = kTau * double(i) / kTableSize, v = 0;
            for (int h = 1; h <= harmonics; ++h) v += harmonicLevel(h) * std::sin(h * x);
            table_[i] = float(v);
        }
    }
    float At(double phase) const {  // phase in cycles
        // Taking off the floor also wraps negative phases: -0.07 reads at 0.93 of the cycle.
        double p = (phase - std::floor(phase)) * kTableSize;
        // A tiny negative phase can round up to a whole cycle, and the modulo brings that back to
        // entry 0.
        size_t i = size_t(p) % kTableSize;
        double f = p - std::floor(p);
        return float(table_[i] * (1 - f) + table_[(i + 1) % kTableSize] * f);
    }

private:
    std::array<float, kTableSize> table_{};
};

// Harmonics up to about 4 kHz: soft, and never folding back above the rate's limit.
int HarmonicsBelow(double hz, double limit, int most) {
    // With a limit of 3500 and at most 12, a 220 Hz note gets 12 harmonics and a 440 Hz note 7.
    // The fundamental stays even above the limit.
    return std::clamp(int(limit / std::max(hz, 1.0)), 1, most);
}

const Instruments::Partial kSine[] = {{1, 1, 1}};
}  // namespace

double Instruments::Hz(double midiNote) {
    // Note 69 is 440 Hz and each 12 notes double it, so 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12);
}

Signal Instruments::Sweep(double seconds, const Curve& hz, const Curve& level,
                          std::span<const Partial> partials) {
    Signal out(seconds);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        // The phase is summed in cycles, sample by sample, so a moving pitch bends without a jump;
        // a sine of f times t would skip as f changes. A partial is silent while it lies above
        // 0.45 of the rate, where it would come close to aliasing.
        double t = double(i) / kRate, f = hz(t), v = 0;
        for (const Partial& p : partials)
            if (f * p.ratio < kRate * 0.45) v += p.level * std::sin(kTau * phase * p.ratio);
        out[i] = float(v * level(t));
        phase += f / kRate;
    }
    out.FadeEdges(0, std::min(0.005, seconds / 4));  // a note cut short would click
    return out;
}

Signal Instruments::Struck(double hz, double seconds, std::span<const Partial> partials) {
    Signal out(seconds);
    // The pitch is fixed here, so the phase follows directly from t. Each partial falls at its own
    // rate, which lets the tone change colour as it rings.
    for (const Partial& p : partials) {
        double f = hz * p.ratio;
        if (f > kRate * 0.45) continue;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = double(i) / kRate;
            out[i] += float(p.level * Envelope::Strike(t, 0.002, p.decay) * std::sin(kTau * f * t));
        }
    }
    // The fade takes 50 ms but at most a quarter of the note: a 0.1 s note gets 25 ms.
    out.FadeEdges(0, std::min(0.05, seconds / 4));
    return out;
}

Signal Instruments::Bell(double hz, double seconds) {
    const Partial partials[] = {
        {1, 1, 0.9}, {2, 0.35, 0.5}, {3, 0.18, 0.3}, {4.2, 0.12, 0.18}, {5.4, 0.06, 0.1}};
    return Struck(hz, seconds, partials);
}

Signal Instruments::Marimba(double hz, double seconds) {
    const Partial partials[] = {{1, 1, 0.45}, {3.93, 0.22, 0.08}, {9.8, 0.06, 0.025}};
    return Struck(hz, seconds, partials);
}

Signal Instruments::EPiano(double hz, double length) {
    // The extra 0.35 s leaves room for the 0.3 s release.
    double seconds = length + 0.35;
    Signal out(seconds);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        // The modulation depth falls from 1.85 towards 0.25, so the note starts bright and settles
        // close to a plain sine.
        double index = 1.6 * std::exp(-t / 0.22) + 0.25;
        double body = std::sin(kTau * hz * t + index * std::sin(kTau * hz * t));
        double tine = 0.07 * std::exp(-t / 0.03) * std::sin(kTau * hz * 7 * t);
        out[i] = float((body + tine) * Envelope::Held(t, length, 0.003, 0.8, 0.35, 0.3));
    }
    return out;
}

Signal Instruments::Pluck(double hz, double seconds, Noise& noise, double brightness) {
    Signal out(seconds);
    double delay = double(kRate) / hz - 0.5;  // the averaging below delays by half a sample
    // The first output looks back delay + 1 samples, and n is just enough for that to land inside
    // the noise. With a delay of 99.5, n is 101 and the reads are at 1.5 and 0.5.
    size_t n = size_t(delay) + 2;
    std::vector<float> line(n * 4);
    Filter soften(Filter::Kind::LowPass, 800 + 6000 * brightness);
    float mean = 0;
    // At this point mean is still the sum; the loop below divides it by n.
    for (size_t i = 0; i < n; ++i) mean += line[i] = soften.Process(noise.Next());
    // The string keeps whatever offset it starts with; without one it swings about zero.
    for (size_t i = 0; i < n; ++i) line[i] -= mean / float(n);
    // The sound passes the loop hz times a second and is multiplied by decay on each pass. At 200
    // Hz for one second that is 200 passes at about 0.966, which leaves a thousandth.
    double decay = std::pow(0.001, 1.0 / (hz * std::max(seconds, 0.1)));  // -60 dB over the note
    auto read = [&](double at) {
        double base = std::floor(at);
        double f = at - base;
        size_t a = size_t(base) % line.size(), b = (a + 1) % line.size();
        return line[a] * (1 - f) + line[b] * f;
    };
    // The first n places hold the noise, so writing starts after them, and the output is shifted
    // back by n to begin at once.
    for (size_t i = n; i < out.size() + n; ++i) {
        double at = double(i) - delay + double(line.size());
        float v = float(decay * 0.5 * (read(at) + read(at - 1)));
        line[i % line.size()] = v;
        out[i - n] = v;
    }
    out.FadeEdges(0.001, std::min(0.05, seconds / 4));
    out.Scale(1.6f);
    return out;
}

Signal Instruments::Pad(std::span<const double> hz, double length) {
    constexpr double kAttack = 0.6, kRelease = 1.0;
    Signal out(length + kRelease);
    for (double f : hz) {
        // The number of harmonics depends on the pitch, so each note of the chord gets its own
        // table.
        int harmonics = HarmonicsBelow(f, 3500, 12);
        Wavetable saw([](int h) { return std::pow(0.72, h - 1) / h; }, harmonics);
        // Three copies, 7 cents apart, beat slowly against each other: at 440 Hz neighbours differ
        // by about 1.8 Hz. They also start at different phases, -0.07, 0 and 0.07 of a cycle.
        for (double cents : {-7.0, 0.0, 7.0}) {
            double step = f * std::pow(2.0, cents / 1200) / kRate, phase = cents / 100;
            for (size_t i = 0; i < out.size(); ++i, phase += step) {
                double t = double(i) / kRate;
                // The division evens out the three copies only; the notes of a chord add up, so
                // more notes make a higher level.
                out[i] += float(saw.At(phase) * Envelope::Held(t, length, kAttack, 1, 1, kRelease) / 3);
            }
        }
    }
    // One filter runs over the finished sum, since its state has to carry on from sample to
    // sample.
    Filter warm(Filter::Kind::LowPass, 1800, 0.6);
    for (size_t i = 0; i < out.size(); ++i) out[i] = warm.Process(out[i]);
    return out;
}

Signal Instruments::Bass(double hz, double length) {
    // The 0.12 s tail holds the 0.1 s release.
    Signal out(length + 0.12);
    Wavetable round([](int h) { return h == 1 ? 1.0 : h == 2 ? 0.32 : 0.1; }, 3);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i, phase += hz / kRate) {
        double t = double(i) / kRate;
        out[i] = float(round.At(phase) * Envelope::Held(t, length, 0.008, 0.4, 0.7, 0.1));
    }
    return out;
}

Signal Instruments::Kick(double punch) {
    // With a punch of 1 the pitch drops from 148 Hz to about 85 Hz after 35 ms and settles at 48
    // Hz; a larger punch raises only the start.
    auto hz = [punch](double t) { return 48 + 100 * punch * std::exp(-t / 0.035); };
    auto level = [](double t) { return Envelope::Strike(t, 0.002, 0.13); };
    return Sweep(0.45, hz, level, kSine);
}

Signal Instruments::Hat(Noise& noise, double decay) {
    // Six time constants bring the fall to about a quarter of a percent, so the end needs no fade.
    Signal out(decay * 6 + 0.01);
    Filter bright(Filter::Kind::HighPass, 7000, 0.8);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = float(bright.Process(noise.Next()) * Envelope::Strike(double(i) / kRate, 0.001, decay));
    return out;
}

Signal Instruments::Rim(Noise& noise) {
    Signal out(0.2);
    Filter body(Filter::Kind::BandPass, 1900, 3);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        double tone = 0.5 * std::sin(kTau * 720 * t) * Envelope::Strike(t, 0.001, 0.018);
        out[i] = float(tone + 2.5 * body.Process(noise.Next()) * Envelope::Strike(t, 0.001, 0.035));
    }
    return out;
}

Signal Instruments::Breath(double seconds, const Curve& centreHz, const Curve& level, Noise& noise,
                           double q) {
    Signal out(seconds);
    Filter band(Filter::Kind::BandPass, centreHz(0), q);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        // Retuning every 32 samples, about 0.7 ms at 44100 Hz, follows the curve closely without
        // working out new coefficients for each sample.
        if (i % 32 == 0) band.Tune(centreHz(t));
        out[i] = float(band.Process(noise.Next()) * level(t) * 2);
    }
    return out;
}

}  // namespace soundgen
