#include "Melody.h"

#include <algorithm>
#include <cstdlib>

namespace soundgen {
namespace {
constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[] = {0, 2, 3, 5, 7, 8, 10};

struct Slot {
    int start, length;  // in eighths of the bar
};
using Rhythm = std::vector<Slot>;

const std::vector<Rhythm>& Rhythms() {
    static const std::vector<Rhythm> rhythms = {
        {{0, 2}, {2, 2}, {4, 2}, {6, 2}},
        {{0, 3}, {3, 1}, {4, 4}},
        {{0, 1}, {1, 1}, {2, 2}, {4, 1}, {5, 1}, {6, 2}},
        {{0, 4}, {4, 2}, {6, 2}},
        {{0, 2}, {2, 1}, {3, 1}, {4, 4}},
        {{2, 2}, {4, 2}, {6, 2}},
        {{0, 2}, {2, 2}, {4, 4}},
    };
    return rhythms;
}
const Rhythm kCadence = {{0, 6}};

int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The chord tones of a bar within the range, as scale degrees.
std::vector<int> ChordTones(const TrackStyle& style, int bar, int lowest, int highest) {
    const std::vector<int>& chord = style.chords[size_t(bar) % style.chords.size()];
    std::vector<int> out;
    for (int d = lowest; d <= highest; ++d)
        for (int c : chord)
            if (((d - c) % 7 + 7) % 7 == 0) {
                out.push_back(d);
                break;
            }
    return out;
}

// The chord tone closest to a note; of two as close, the one further along the line's direction.
int Snap(const std::vector<int>& tones, int note, int direction) {
    int best = tones.front();
    for (int t : tones) {
        int d = std::abs(t - note), bestD = std::abs(best - note);
        if (d < bestD || (d == bestD && (t - best) * direction > 0)) best = t;
    }
    return best;
}

// Pitches for one bar's rhythm: the line walks on by steps and small skips, keeping its direction
// for a while, and lands on chord tones on the strong beats.
std::vector<int> Pitches(const TrackStyle& style, const Rhythm& rhythm, int bar, int previous, int& direction,
                         int lowest, int highest, Noise& noise) {
    std::vector<int> tones = ChordTones(style, bar, lowest, highest);
    std::vector<int> out;
    for (const Slot& slot : rhythm) {
        double r = noise.Chance();
        int step = r < 0.12 ? 0 : r < 0.72 ? 1 : 2;
        int next = previous + direction * step;
        if (next < lowest || next > highest) {
            direction = -direction;
            next = previous + direction * step;
        }
        if (slot.start % 4 == 0 && !tones.empty()) next = Snap(tones, next, direction);
        if (noise.Chance() < 0.2) direction = -direction;
        out.push_back(std::clamp(next, lowest, highest));
        previous = out.back();
    }
    return out;
}

// The same motif moved so that it starts on the new bar's chord tone closest to it.
std::vector<int> Echo(const TrackStyle& style, const std::vector<int>& motif, int bar, int lowest,
                      int highest) {
    std::vector<int> tones = ChordTones(style, bar, lowest, highest);
    int shift = tones.empty() ? 0 : Snap(tones, motif.front(), 1) - motif.front();
    std::vector<int> out;
    for (int d : motif) out.push_back(std::clamp(d + shift, lowest, highest));
    return out;
}

// The tonic nearest to the last note, within the range.
int Home(int previous, int lowest, int highest) {
    int best = lowest;
    for (int d = FloorDiv(lowest, 7) * 7; d <= highest; d += 7)
        if (d >= lowest && std::abs(d - previous) < std::abs(best - previous)) best = d;
    return best;
}

// The bars' rhythms and pitches as notes, strong beats a little louder.
std::vector<Melody::Note> Notes(const Rhythm* const* plan, const std::vector<std::vector<int>>& pitches,
                                Noise& noise) {
    std::vector<Melody::Note> notes;
    for (size_t bar = 0; bar < pitches.size(); ++bar) {
        const Rhythm& rhythm = *plan[bar];
        for (size_t i = 0; i < rhythm.size(); ++i) {
            bool strong = rhythm[i].start % 4 == 0;
            float velocity = float((strong ? 0.9 : 0.7) + 0.1 * (noise.Chance() - 0.5));
            notes.push_back(
                {double(bar) * 4 + rhythm[i].start / 2.0, rhythm[i].length / 2.0, pitches[bar][i], velocity});
        }
    }
    return notes;
}
}  // namespace

int Melody::MidiOf(const TrackStyle& style, int degree) {
    const int* scale = style.minor ? kMinor : kMajor;
    int octave = FloorDiv(degree, 7);
    return style.keyRoot + 12 + 12 * octave + scale[degree - 7 * octave];
}

std::vector<Melody::Note> Melody::Phrase(const TrackStyle& style, Noise& noise, int startBar, int lowest,
                                         int highest) {
    const auto& rhythms = Rhythms();
    auto pick = [&] { return rhythms[size_t(noise.Pick(int(rhythms.size())))]; };
    Rhythm a = pick(), b = pick(), c = pick(), d = pick();
    // Bars 0-1 state the motif, 2 echoes bar 0, 4-5 answer, 6 echoes bar 4, 7 comes home.
    const Rhythm* plan[kPhraseBars] = {&a, &b, &a, &c, &d, &b, &d, &kCadence};
    std::vector<std::vector<int>> pitches(kPhraseBars);
    int previous = lowest + 2, direction = 1;  // the phrase opens upward
    for (int bar = 0; bar < kPhraseBars; ++bar) {
        int chordBar = startBar + bar;
        if (bar == 4) direction = previous > (lowest + highest) / 2 ? -1 : 1;
        if (bar == 2 || bar == 6)
            pitches[size_t(bar)] = Echo(style, pitches[size_t(bar - 2)], chordBar, lowest, highest);
        else if (bar == kPhraseBars - 1)
            pitches[size_t(bar)] = {Home(previous, lowest, highest)};
        else
            pitches[size_t(bar)] =
                Pitches(style, *plan[bar], chordBar, previous, direction, lowest, highest, noise);
        previous = pitches[size_t(bar)].back();
    }
    return Notes(plan, pitches, noise);
}

}  // namespace soundgen
