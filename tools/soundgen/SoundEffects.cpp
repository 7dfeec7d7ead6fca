/*
 * Builds each game sound from layers made by Instruments. An effect shapes pitch and level as
 * functions of time in seconds, mixes any further layers in at their offsets, may pass the sum
 * through Room, and ends in Finish, which sets its peak and fades its edges. Gains within an
 * effect therefore only balance its layers against each other. Each Noise is local with a fixed
 * seed, so its draws do not depend on which effects were made before.
 */
#include "SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include "Envelope.h"
#include "Instruments.h"
#include "Reverb.h"

namespace soundgen {
namespace {
using I = Instruments;
using P = Instruments::Partial;

const P kSine[] = {{1, 1, 1}};
const P kSoftSquare[] = {{1, 1, 1}, {3, 0.22, 1}, {5, 0.07, 1}};
const P kGlass[] = {{1, 1, 1}, {2.01, 0.3, 1}, {3.02, 0.12, 1}};
// A bright metal ring, its partials not in tune with each other.
const P kMetal[] = {{1, 1, 0.25}, {2.76, 0.5, 0.14}, {5.4, 0.3, 0.08}, {8.9, 0.15, 0.05}};

Signal Chime(double midi, double seconds) {
    return I::Bell(I::Hz(midi), seconds);
}

Signal Room(const Signal& dry, double size, double wet, double tail) {
    return Reverb(size, wet).Apply(dry, tail);
}

// The merge notes climb a major pentatonic scale from C5 to C6: every step sounds brighter, and
// no two of them clash when a chain plays them close together.
double CollectNote(int step) {
    // Semitones above MIDI 72. Steps outside 0 to 5 are clamped, so a longer chain stays on the
    // top note: step 2 gives 76, step 9 gives 84.
    static constexpr int kPentatonic[] = {0, 2, 4, 7, 9, 12};
    return 72 + kPentatonic[std::clamp(step, 0, 5)];
}
}  // namespace

// The fade-out lasts 30 ms but at most a fifth of the sound, so a 0.09 s click fades over 18 ms
// and keeps its body.
Signal SoundEffects::Finish(Signal s, float peak) {
    s.NormalizePeak(peak);
    s.FadeEdges(0.001, std::min(0.03, s.seconds() / 5));
    return s;
}

Signal SoundEffects::Collect(int step) {
    double hz = I::Hz(CollectNote(step));
    // A drop of water: the pitch slides up into the note, then a marimba rings it.
    auto glide = [hz](double t) { return hz * (1 - 0.25 * std::exp(-t / 0.012)); };
    auto level = [](double t) { return Envelope::Strike(t, 0.002, 0.07); };
    // The sweep starts at 0.75 of the note's frequency and is about 2% short of it after 30 ms.
    Signal s = I::Sweep(0.3, glide, level, kSine);
    s.Mix(I::Marimba(hz, 0.4), 0.005, 0.8f);
    s.Mix(I::Bell(hz * 2, 0.3), 0.01, 0.15f);
    return Finish(s);
}

Signal SoundEffects::Button() {
    // Falls from 1600 Hz towards 700 Hz, most of the way within 20 ms.
    auto hz = [](double t) { return 700 + 900 * std::exp(-t / 0.01); };
    auto level = [](double t) { return Envelope::Strike(t, 0.001, 0.018); };
    return Finish(I::Sweep(0.09, hz, level, kSine), 0.6f);
}

Signal SoundEffects::PopupShow() {
    // Climbs from 420 to 1120 Hz in 0.12 s and holds there; PopupHide runs the other way, from
    // 1000 down to 400.
    auto hz = [](double t) { return 420 + 700 * std::min(1.0, t / 0.12); };
    auto level = [](double t) { return Envelope::Held(t, 0.12, 0.01, 0.1, 0.6, 0.08); };
    Signal s = I::Sweep(0.22, hz, level, kGlass);
    Noise noise(21);
    auto rising = [](double t) { return 800 + 6000 * t; };
    s.Mix(I::Breath(0.2, rising, level, noise, 1.5), 0, 0.25f);
    return Finish(s, 0.55f);
}

Signal SoundEffects::PopupHide() {
    auto hz = [](double t) { return 1000 - 600 * std::min(1.0, t / 0.12); };
    auto level = [](double t) { return Envelope::Held(t, 0.1, 0.008, 0.1, 0.6, 0.08); };
    Signal s = I::Sweep(0.2, hz, level, kGlass);
    Noise noise(22);
    // This reaches 0 Hz at 0.25 s, so the breath below must stay shorter; at its 0.18 s it is at
    // 560 Hz.
    auto falling = [](double t) { return 2000 - 8000 * t; };
    s.Mix(I::Breath(0.18, falling, level, noise, 1.5), 0, 0.25f);
    return Finish(s, 0.5f);
}

Signal SoundEffects::CollectCoin() {
    auto hz = [](double t) { return t < 0.065 ? I::Hz(83) : I::Hz(88); };  // B5, then E6
    // The first note holds full level, and the strike's clock restarts at 65 ms so that the second
    // note gets its own attack.
    auto level = [](double t) { return t < 0.065 ? 1.0 : Envelope::Strike(t - 0.065, 0.001, 0.12); };
    return Finish(Room(I::Sweep(0.45, hz, level, kSoftSquare), 0.2, 0.07, 0.15), 0.6f);
}

Signal SoundEffects::GetCoin() {
    static constexpr int kNotes[] = {84, 88, 91, 86, 93, 96};
    // Starts as 0.1 s of silence; Mix lengthens it to fit each note.
    Signal s(0.1);
    for (int i = 0; i < 6; ++i) {
        auto level = [](double t) { return Envelope::Strike(t, 0.001, 0.06); };
        double hz = I::Hz(kNotes[i]);
        auto steady = [hz](double) { return hz; };
        // The notes start 55 ms apart but are made 0.3 s long, so they overlap; their gains fall
        // from 1 to 0.6.
        s.Mix(I::Sweep(0.3, steady, level, kSoftSquare), 0.055 * i, 1 - 0.08f * i);
    }
    return Finish(Room(s, 0.4, 0.12, 0.3), 0.6f);
}

Signal SoundEffects::CollectKey() {
    Signal s(0.1);
    for (int i = 0; i < 3; ++i)
        s.Mix(I::Struck(I::Hz(93 + 3 * (i % 2)), 0.4, kMetal), 0.05 * i, 1 - 0.2f * i);
    return Finish(Room(s, 0.3, 0.09, 0.25), 0.6f);
}

Signal SoundEffects::CollectPiggyCoin() {
    Signal s = I::Struck(I::Hz(79), 0.3, kMetal);
    // Halved before the chimes go in, so only the metal ring is softened.
    s.Scale(0.5f);
    s.Mix(Chime(79, 0.4), 0.0);
    s.Mix(Chime(84, 0.5), 0.09);
    return Finish(Room(s, 0.3, 0.09, 0.2), 0.65f);
}

Signal SoundEffects::BuySuccess() {
    Signal s(0.1);
    static constexpr int kArpeggio[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) s.Mix(Chime(kArpeggio[i], 0.8), 0.06 * i, 0.8f);
    Noise noise(8);
    auto shimmer = [](double t) { return Envelope::Strike(t, 0.15, 0.2) * 0.3; };
    auto high = [](double) { return 9000.0; };
    s.Mix(I::Breath(0.7, high, shimmer, noise, 3), 0.1);
    return Finish(Room(s, 0.5, 0.12, 0.4), 0.7f);
}

Signal SoundEffects::NotEnoughCoin() {
    Signal s(0.1);
    for (int i = 0; i < 2; ++i) {
        double hz = I::Hz(i == 0 ? 64 : 60);
        auto level = [](double t) { return Envelope::Held(t, 0.11, 0.005, 0.05, 0.7, 0.05); };
        // Sags by 3% a second, only about 0.6% over the note's 0.2 s.
        auto sagging = [hz](double t) { return hz * (1 - 0.03 * t); };
        s.Mix(I::Sweep(0.2, sagging, level, kSoftSquare), 0.14 * i);
    }
    return Finish(s, 0.55f);
}

Signal SoundEffects::DropBlock() {
    // Drops from 210 Hz towards 90 Hz for the low body of the thud; the short breath below adds
    // the contact.
    auto hz = [](double t) { return 90 + 120 * std::exp(-t / 0.03); };
    auto level = [](double t) { return Envelope::Strike(t, 0.002, 0.06); };
    Signal s = I::Sweep(0.25, hz, level, kSine);
    Noise noise(3);
    auto dull = [](double) { return 900.0; };
    auto tap = [](double t) { return Envelope::Strike(t, 0.001, 0.012); };
    s.Mix(I::Breath(0.06, dull, tap, noise, 1), 0, 0.5f);
    return Finish(s, 0.7f);
}

Signal SoundEffects::Hammer() {
    Signal s = I::Kick(1.4);
    Noise noise(4);
    auto crack = [](double t) { return Envelope::Strike(t, 0.001, 0.03); };
    auto band = [](double) { return 2500.0; };
    s.Mix(I::Breath(0.2, band, crack, noise, 0.8), 0, 0.9f);
    s.Mix(I::Struck(I::Hz(86), 0.35, kMetal), 0.004, 0.3f);
    return Finish(Room(s, 0.3, 0.07, 0.2), 0.85f);
}

Signal SoundEffects::Treasure() {
    Signal s(0.1);
    static constexpr int kRise[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) s.Mix(Chime(kRise[i], 1.0), 0.09 * i, 0.7f);
    for (int note : {84, 88, 91, 96}) s.Mix(Chime(note, 1.4), 0.5, 0.45f);
    Noise noise(5);
    // Half a sine wave: silent at 0, 0.35 at 0.55 s, silent again at 1.1 s. The min holds it at
    // the end of the arc, where the sine would otherwise turn negative.
    auto swell = [](double t) { return 0.35 * std::sin(std::min(1.0, t / 1.1) * std::numbers::pi); };
    auto brightening = [](double t) { return 5000 + 5000 * t; };
    s.Mix(I::Breath(1.1, brightening, swell, noise, 4), 0);
    return Finish(Room(s, 0.6, 0.15, 0.8), 0.75f);
}

Signal SoundEffects::Combo() {
    Signal s(0.1);
    static constexpr int kUp[] = {79, 83, 86, 91};
    for (int i = 0; i < 4; ++i) s.Mix(Chime(kUp[i], 0.6), 0.05 * i, 0.75f);
    Noise noise(6);
    auto sparkle = [](double t) { return Envelope::Strike(t, 0.1, 0.15) * 0.3; };
    auto brightening = [](double t) { return 7000 + 4000 * t; };
    s.Mix(I::Breath(0.5, brightening, sparkle, noise, 3), 0.05);
    return Finish(Room(s, 0.5, 0.12, 0.4), 0.7f);
}

Signal SoundEffects::SkillSwap() {
    Noise noise(7);
    // The breath's centre, its level and the hum's pitch all follow one half sine over 0.42 s, so
    // they peak together at 0.21 s: the breath at 3000 Hz, the hum at 1000 Hz.
    auto centre = [](double t) { return 600 + 2400 * std::sin(std::min(1.0, t / 0.42) * std::numbers::pi); };
    auto level = [](double t) { return std::sin(std::min(1.0, t / 0.42) * std::numbers::pi); };
    Signal s = I::Breath(0.42, centre, level, noise, 2.5);
    auto hz = [](double t) { return 500 + 500 * std::sin(std::min(1.0, t / 0.42) * std::numbers::pi); };
    auto hum = [&](double t) { return 0.15 * level(t); };
    s.Mix(I::Sweep(0.42, hz, hum, kSine), 0);
    return Finish(s, 0.5f);
}

Signal SoundEffects::SwapBlocks() {
    Noise noise(9);
    Signal s = I::Pluck(I::Hz(79), 0.3, noise, 0.6);
    // Both strings draw on one noise in turn, so swapping the two calls changes the chance each
    // one gets.
    s.Mix(I::Pluck(I::Hz(74), 0.3, noise, 0.6), 0.09);
    return Finish(s, 0.6f);
}

Signal SoundEffects::OpenPortal() {
    // Rises from 220 to 949 Hz over 0.9 s, with a 2% wobble about six times a second.
    auto hz = [](double t) { return (220 + 900 * t * t) * (1 + 0.02 * std::sin(38 * t)); };
    auto level = [](double t) { return Envelope::Held(t, 0.7, 0.25, 1, 1, 0.2); };
    Signal s = I::Sweep(0.9, hz, level, kGlass);
    Noise noise(10);
    auto airy = [&](double t) { return 3 * hz(t); };
    s.Mix(I::Breath(0.9, airy, level, noise, 3), 0, 0.4f);
    return Finish(Room(s, 0.6, 0.15, 0.5), 0.6f);
}

Signal SoundEffects::ClosePortal() {
    // Falls from 1000 to 230 Hz over 0.7 s. The line crosses zero near 0.91 s, so a longer sound
    // needs a gentler slope.
    auto hz = [](double t) { return (1000 - 1100 * t) * (1 + 0.02 * std::sin(38 * t)); };
    auto level = [](double t) { return Envelope::Held(t, 0.55, 0.05, 1, 1, 0.15); };
    Signal s = I::Sweep(0.7, hz, level, kGlass);
    Noise noise(11);
    auto airy = [&](double t) { return 3 * hz(t); };
    s.Mix(I::Breath(0.7, airy, level, noise, 3), 0, 0.4f);
    return Finish(Room(s, 0.5, 0.13, 0.4), 0.6f);
}

Signal SoundEffects::NewRecord() {
    Signal s(0.1);
    static constexpr int kFanfare[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) s.Mix(I::EPiano(I::Hz(kFanfare[i]), 0.14), 0.13 * i, 0.6f);
    const double chord[] = {I::Hz(60), I::Hz(67), I::Hz(72), I::Hz(76)};
    // Steps of 0.13 s put the chord at 0.39 s, just where a fourth fanfare note would fall.
    s.Mix(I::Pad(chord, 1.2), 0.39, 0.35f);
    for (int note : {84, 88, 91}) s.Mix(I::EPiano(I::Hz(note), 1.0), 0.39, 0.45f);
    s.Mix(Chime(96, 1.2), 0.45, 0.3f);
    return Finish(Room(s, 0.7, 0.15, 0.9), 0.75f);
}

Signal SoundEffects::GameOver() {
    Signal s(0.1);
    static constexpr int kFall[] = {67, 64, 60};
    for (int i = 0; i < 3; ++i) s.Mix(I::EPiano(I::Hz(kFall[i]), 0.22), 0.26 * i, 0.6f);
    const double chord[] = {I::Hz(53), I::Hz(56), I::Hz(60)};  // F minor: a soft sigh, not a buzzer
    // 0.78 s is three steps of 0.26 s, so the chord comes in time after the last falling note.
    s.Mix(I::Pad(chord, 1.0), 0.78, 0.35f);
    s.Mix(I::EPiano(I::Hz(56), 1.0), 0.78, 0.35f);
    s.Mix(I::EPiano(I::Hz(53), 1.1), 0.78, 0.45f);
    return Finish(Room(s, 0.7, 0.15, 0.9), 0.7f);
}

}  // namespace soundgen
