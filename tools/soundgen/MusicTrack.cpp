/*
 * Renders a TrackStyle into one looping Signal. Render adds the pad, backing, bass and drums bar
 * by bar, lays the melody phrases over them, then filters, reverberates and levels the sum. Each
 * part is placed with MixWrapped, so a note that rings past the last bar sounds on in the first.
 * Hats, rims, plucked strings and melodies share the one noise_, so adding, removing or reordering
 * a call that draws from it changes what later ones play.
 */
#include "MusicTrack.h"

#include <numeric>
#include "Filter.h"
#include "Instruments.h"
#include "Melody.h"
#include "Reverb.h"

namespace soundgen {
namespace {
using I = Instruments;
using S = TrackStyle;

// A note moved by octaves into the octave and a half from lowest up, so that every key's chords
// are voiced alike.
int InRange(int midi, int lowest) {
    while (midi >= lowest + 16) midi -= 12;
    while (midi < lowest) midi += 12;
    // The window is 16 semitones wide, more than an octave, so a note shifted down never falls
    // below lowest. With lowest 52, a 72 becomes 60 while a 67 stays.
    return midi;
}

// Mixing levels of the band.
constexpr float kLead = 0.3f, kPad = 0.1f, kBacking = 0.14f, kBass = 0.2f, kKick = 0.24f, kHat = 0.035f,
                kRim = 0.05f;
}  // namespace

// Four moods for the rotation: morning light, a slow drift, a bouncy one and a dusky one.
const TrackStyle MusicTrack::kStyles[4] = {
    {.seed = 101,
     .bpm = 100,
     .keyRoot = 60,
     .minor = false,  // C major: I V vi IV
     .chords = {{0, 2, 4}, {4, 6, 8}, {5, 7, 9}, {3, 5, 7}},
     .lead = S::Voice::Marimba,
     .backing = S::Backing::Arpeggio,
     .drums = S::Drums::Soft,
     .walkingBass = false,
     .sectionBars = {4, 8, 8, 8, 4}},
    {.seed = 202,
     .bpm = 84,
     .keyRoot = 53,
     .minor = false,  // F major sevenths: ii V I vi
     .chords = {{1, 3, 5, 7}, {4, 6, 8, 10}, {0, 2, 4, 6}, {5, 7, 9, 11}},
     .lead = S::Voice::EPiano,
     .backing = S::Backing::Chords,
     .drums = S::Drums::Shaker,
     .walkingBass = false,
     .sectionBars = {4, 8, 8, 0, 4}},
    {.seed = 303,
     .bpm = 116,
     .keyRoot = 55,
     .minor = false,  // G major: I vi IV V
     .chords = {{0, 2, 4}, {5, 7, 9}, {3, 5, 7}, {4, 6, 8}},
     .lead = S::Voice::Pluck,
     .backing = S::Backing::Arpeggio,
     .drums = S::Drums::Full,
     .walkingBass = true,
     .sectionBars = {4, 8, 8, 8, 4}},
    {.seed = 404,
     .bpm = 90,
     .keyRoot = 57,
     .minor = true,  // A minor: i VI III VII
     .chords = {{0, 2, 4}, {5, 7, 9}, {2, 4, 6}, {6, 8, 10}},
     .lead = S::Voice::Bell,
     .backing = S::Backing::Arpeggio,
     .drums = S::Drums::Soft,
     .walkingBass = false,
     .sectionBars = {4, 8, 8, 0, 4}},
};

// Only a reference to the style is kept, so it must outlive the track. A second Render on the same
// object goes on from where noise_ was left; an identical repeat needs a new object.
MusicTrack::MusicTrack(const TrackStyle& style) : style_(style), noise_(style.seed) {}

// Each degree is folded on its own and the chord's order is kept, so the result is not sorted by
// pitch: degrees 4, 6, 8 in C major with lowest 52 give MIDI 67, 59, 62.
std::vector<double> MusicTrack::ChordHz(int bar, int lowest) const {
    std::vector<double> out;
    for (int degree : style_.chords[size_t(bar) % style_.chords.size()])
        out.push_back(I::Hz(InRange(Melody::MidiOf(style_, degree), lowest)));
    return out;
}

void MusicTrack::PlayPad(Signal& loop, int bar) {
    std::vector<double> hz = ChordHz(bar, 52);
    loop.MixWrapped(I::Pad(hz, Seconds(4)), Seconds(4 * bar), kPad);
}

void MusicTrack::PlayBacking(Signal& loop, int bar, float level) {
    std::vector<double> hz = ChordHz(bar, 57);
    double start = Seconds(4 * bar);
    if (style_.backing == S::Backing::Chords) {
        for (int beat : {0, 2})
            for (double f : hz)
                loop.MixWrapped(I::EPiano(f, Seconds(1.6)), start + Seconds(beat),
                                level * (beat ? 0.5f : 0.7f));
        return;
    }
    // The first note an octave up gives a triad its fourth step, index 3 below. A seventh chord
    // already has one there, and the modulo wraps the indices for smaller chords.
    hz.push_back(hz.front() * 2);
    static constexpr int kUpDown[] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int i = 0; i < 8; ++i) {
        double f = hz[size_t(kUpDown[i]) % hz.size()];
        // A plucked lead gets a marimba beside it, not a second guitar under it.
        Signal note = style_.lead == S::Voice::Pluck ? I::Marimba(f, Seconds(1.5))
                                                     : I::Pluck(f, Seconds(2), noise_, 0.35);
        loop.MixWrapped(note, start + Seconds(i * 0.5), level * (i % 2 ? 0.7f : 1.f));
    }
}

void MusicTrack::PlayBass(Signal& loop, int bar) {
    const std::vector<int>& chord = style_.chords[size_t(bar) % style_.chords.size()];
    int rootNote = InRange(Melody::MidiOf(style_, chord.front()), 38);
    double root = I::Hz(rootNote);
    // The fifth is measured along the scale before folding and added to the folded root, so it
    // stays above it: in C major the root 72 folds to 48 and the fifth is 48 + 79 - 72 = 55.
    double fifth =
        I::Hz(rootNote + Melody::MidiOf(style_, chord.front() + 4) - Melody::MidiOf(style_, chord.front()));
    double start = Seconds(4 * bar);
    if (style_.walkingBass) {
        for (int i = 0; i < 8; ++i)
            loop.MixWrapped(I::Bass(i % 4 == 3 ? fifth : root, Seconds(0.4)), start + Seconds(i * 0.5),
                            kBass * (i % 2 ? 0.6f : 0.9f));
        return;
    }
    loop.MixWrapped(I::Bass(root, Seconds(1.9)), start, kBass);
    loop.MixWrapped(I::Bass(fifth, Seconds(0.9)), start + Seconds(2), kBass * 0.8f);
    loop.MixWrapped(I::Bass(root, Seconds(0.9)), start + Seconds(3), kBass * 0.7f);
}

void MusicTrack::PlayDrums(Signal& loop, int bar, bool full) {
    double start = Seconds(4 * bar);
    for (int i = 0; i < 8; ++i) {
        float accent = i % 2 ? 1.f : 0.6f;
        double decay = style_.drums == S::Drums::Shaker ? 0.05 : 0.02;
        loop.MixWrapped(I::Hat(noise_, decay), start + Seconds(i * 0.5), kHat * accent);
    }
    // Outside the full sections, and with the shaker at all times, the hats are the whole kit.
    if (!full || style_.drums == S::Drums::Shaker) return;
    for (int beat : {0, 2}) loop.MixWrapped(I::Kick(), start + Seconds(beat), kKick);
    if (style_.drums == S::Drums::Full)
        for (int beat : {1, 3}) loop.MixWrapped(I::Rim(noise_), start + Seconds(beat), kRim);
}

Signal MusicTrack::LeadNote(int midi, double beats, float velocity) {
    double hz = I::Hz(midi), held = Seconds(beats);
    switch (style_.lead) {
        case S::Voice::Marimba:
            return I::Marimba(hz, held + 0.6);
        case S::Voice::EPiano:
            return I::EPiano(hz, held * 0.9);
        case S::Voice::Pluck:
            return I::Pluck(hz, held + 0.5, noise_, 0.45 + 0.2 * velocity);
        case S::Voice::Bell:
            break;
    }
    return I::Bell(hz, held + 1.2);
}

void MusicTrack::PlayPhrase(Signal& loop, int startBar, int lowest, int highest, bool doubled) {
    // The whole phrase is drawn before its first note is made, so the chance a plucked lead takes
    // from noise_ cannot alter this melody.
    for (const Melody::Note& note : Melody::Phrase(style_, noise_, startBar, lowest, highest)) {
        int midi = Melody::MidiOf(style_, note.degree);
        double at = Seconds(4 * startBar + note.beat);
        loop.MixWrapped(LeadNote(midi, note.beats, note.velocity), at, kLead * note.velocity);
        if (doubled) loop.MixWrapped(I::Bell(I::Hz(midi + 12), Seconds(note.beats) + 0.8), at, kLead * 0.25f);
    }
}

Signal MusicTrack::Render() {
    const std::vector<int>& sections = style_.sectionBars;
    int bars = std::accumulate(sections.begin(), sections.end(), 0);
    Signal loop(Seconds(4 * bars));
    // With sections 4, 8, 8, 8, 4 the loop has 32 bars, the phrases start at bars 4, 12 and 20,
    // and the bass plays in bars 4 to 27. A phrase always lasts eight bars, whatever its section's
    // length.
    int theme = sections[0], second = theme + sections[1], again = second + sections[2];
    const uint32_t themeNoise = style_.seed * 7 + 1;
    for (int bar = 0; bar < bars; ++bar) {
        bool inside = bar >= theme && bar < again + sections[3];
        PlayPad(loop, bar);
        PlayBacking(loop, bar, kBacking * (inside ? 1.f : 1.2f));
        if (inside) PlayBass(loop, bar);
        PlayDrums(loop, bar, inside);
    }
    // The theme comes back note for note: the same chance drives it both times.
    Noise keep = noise_;
    // Equal chance gives equal notes only over equal chords: bars 4 and 20 both start a four-chord
    // cycle.
    noise_ = Noise(themeNoise);
    PlayPhrase(loop, theme, -1, 8, false);
    // The second phrase goes on from the band's own stream, not the theme's.
    noise_ = keep;
    PlayPhrase(loop, second, 2, 10, false);
    if (sections[3] > 0) {
        noise_ = Noise(themeNoise);
        PlayPhrase(loop, again, -1, 8, true);
    }
    Filter rumble(Filter::Kind::HighPass, 35), hiss(Filter::Kind::LowPass, 9000);
    // This pass throws its output away; it leaves both filters in the state the loop's end gives
    // them, so the next pass starts without a jump.
    for (size_t i = 0; i < loop.size(); ++i) hiss.Process(rumble.Process(loop[i]));  // settle on the loop
    for (size_t i = 0; i < loop.size(); ++i) loop[i] = hiss.Process(rumble.Process(loop[i]));
    Reverb(0.65, 0.22).ApplyLoop(loop);
    // Levelled last, since the filters and the echo both change the peak.
    loop.NormalizePeak(0.85f);
    return loop;
}

}  // namespace soundgen
