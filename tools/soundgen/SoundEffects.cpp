/*
 * Builds each effect by mixing pitched sweeps, struck notes and bands of noise into one Signal,
 * with small lambdas giving pitch, loudness and band centre over time. Some effects then pass
 * through Room for an echo, and all of them end in Finish, which filters, levels and fades the
 * sum. Because the level is set last, the gains inside an effect only balance its layers against
 * each other. Noise seeds are fixed numbers, so the noise layers come out the same on each run.
 */
#include "SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include "Envelope.h"
#include "Filter.h"
#include "Instruments.h"
#include "Reverb.h"

namespace soundgen {
namespace {
using I = Instruments;
using P = Instruments::Partial;

// The tables with decays of 1 are played through Sweep, where a level curve shapes the whole note.
// kMetal goes to Struck, so its third numbers matter: the higher the partial, the sooner it dies.
const P kSine[] = {{1, 1, 1}};
const P kSoftSquare[] = {{1, 1, 1}, {3, 0.22, 1}, {5, 0.07, 1}};
const P kBright[] = {{1, 1, 1}, {3, 0.3, 1}, {5, 0.15, 1}, {7, 0.08, 1}, {9, 0.05, 1}};
const P kGlass[] = {{1, 1, 1}, {2.01, 0.3, 1}, {3.02, 0.12, 1}};
// A bright metal ring, its partials not in tune with each other.
const P kMetal[] = {{1, 1, 0.25}, {2.76, 0.5, 0.14}, {5.4, 0.3, 0.08}, {8.9, 0.15, 0.05}};
// A block of wood: a few inharmonic partials, the way a knock sounds.
const P kWood[] = {{1, 1, 1}, {2.7, 0.35, 1}, {4.9, 0.12, 1}};

Signal Chime(double midi, double seconds) {
    return I::Bell(I::Hz(midi), seconds);
}

// The result is longer than dry by tail seconds. It belongs before Finish, so that the echo counts
// towards the loudness and the closing fade falls on the end of the tail.
Signal Room(const Signal& dry, double size, double wet, double tail) {
    return Reverb(size, wet).Apply(dry, tail);
}

// Band noise high above the notes: the air and sparkle over a sound.
Signal Air(uint32_t seed, double seconds, const I::Curve& level, double hz) {
    Noise noise(seed);
    return I::Breath(
        seconds, [hz](double) { return hz; }, level, noise, 1.5);
}

// The bright edge of a strike, over in a few milliseconds.
Signal Tick(uint32_t seed, double hz, double decay) {
    // The length follows the decay so the strike has room to die away: a decay of 0.012 gives
    // 0.074 s, one of 0.004 gives 0.026 s.
    return Air(
        seed, decay * 6 + 0.002, [decay](double t) { return Envelope::Strike(t, 0.0005, decay); }, hz);
}

// The merge notes climb a major pentatonic scale from C5 to C6: every step sounds brighter, and
// no two of them clash when a chain plays them close together.
double CollectNote(int step) {
    static constexpr int kPentatonic[] = {0, 2, 4, 7, 9, 12};
    // Steps outside 0 to 5 hold at the nearest end: step 3 gives 79, step 9 gives 84 like step 5.
    return 72 + kPentatonic[std::clamp(step, 0, 5)];
}
}  // namespace

Signal SoundEffects::Finish(Signal s, double loudnessDb) {
    // Two passes make a steep edge: what lies under it only muddies a small speaker.
    for (int pass = 0; pass < 2; ++pass) {
        // A new filter for each pass, so the second does not begin with what the first still
        // remembers of the sound's end.
        Filter cut(Filter::Kind::HighPass, 200);
        for (size_t i = 0; i < s.size(); ++i) s[i] = cut.Process(s[i]);
    }
    // Levelling follows the cut, which changes the loudness. At -16 dB the target is about 0.158
    // RMS; a sound whose peak is more than about 5.7 times its RMS meets the 0.9 limit first and
    // stays quieter.
    s.NormalizeRms(float(std::pow(10.0, loudnessDb / 20)), 0.9f);
    // Sounds under 0.15 s get a shorter closing fade, a fifth of their length, so it does not eat
    // the note: 0.09 s fades over 0.018 s.
    s.FadeEdges(0.001, std::min(0.03, s.seconds() / 5));
    return s;
}

Signal SoundEffects::Collect(int step) {
    // The glide below starts at three quarters of this pitch and closes the gap by a factor of e
    // every 12 ms. For C5, about 523 Hz, it starts near 392 Hz and has reached about 475 Hz after
    // 12 ms.
    double hz = I::Hz(CollectNote(step));
    // A drop of water: the pitch slides up into the note, then a marimba rings it.
    auto glide = [hz](double t) { return hz * (1 - 0.25 * std::exp(-t / 0.012)); };
    auto level = [](double t) { return Envelope::Strike(t, 0.002, 0.07); };
    Signal s = I::Sweep(0.3, glide, level, kSine);
    s.Mix(I::Marimba(hz, 0.4), 0.005, 0.8f);
    s.Mix(I::Bell(hz * 2, 0.3), 0.01, 0.25f);
    // The seed moves with the step, so the ticks in a chain are not copies of one another.
    s.Mix(Tick(30 + uint32_t(step), 6000, 0.012), 0, 1.0f);
    return Finish(s);
}

Signal SoundEffects::Button() {
    // Falls from 1600 Hz towards 700 Hz, most of the way within the first 30 ms.
    auto hz = [](double t) { return 700 + 900 * std::exp(-t / 0.01); };
    auto level = [](double t) { return Envelope::Strike(t, 0.001, 0.018); };
    Signal s = I::Sweep(0.09, hz, level, kSine);
    s.Mix(Tick(20, 5500, 0.004), 0, 0.6f);
    return Finish(s);
}

Signal SoundEffects::PopupShow() {
    // Rises from 420 to 1120 Hz in 0.12 s, then min holds it there for the rest of the sweep.
    auto hz = [](double t) { return 420 + 700 * std::min(1.0, t / 0.12); };
    auto level = [](double t) { return Envelope::Held(t, 0.12, 0.01, 0.1, 0.6, 0.08); };
    Signal s = I::Sweep(0.22, hz, level, kGlass);
    Noise noise(21);
    auto rising = [](double t) { return 2000 + 30000 * t; };
    s.Mix(I::Breath(0.2, rising, level, noise, 1.5), 0, 0.3f);
    return Finish(s);
}

Signal SoundEffects::PopupHide() {
    auto hz = [](double t) { return 1000 - 600 * std::min(1.0, t / 0.12); };
    auto level = [](double t) { return Envelope::Held(t, 0.1, 0.008, 0.1, 0.6, 0.08); };
    Signal s = I::Sweep(0.2, hz, level, kGlass);
    Noise noise(22);
    // Drops from 8000 to 2600 Hz over the 0.18 s breath. The line would reach zero at about 0.27
    // s, so a longer breath needs a gentler slope.
    auto falling = [](double t) { return 8000 - 30000 * t; };
    s.Mix(I::Breath(0.18, falling, level, noise, 1.5), 0, 0.3f);
    return Finish(s);
}

Signal SoundEffects::CollectCoin() {
    auto hz = [](double t) { return t < 0.065 ? I::Hz(83) : I::Hz(88); };  // B5, then E6
    // The second note's strike counts from 0.065, the moment the pitch jumps in hz; the two times
    // must change together.
    auto level = [](double t) { return t < 0.065 ? 1.0 : Envelope::Strike(t - 0.065, 0.001, 0.12); };
    return Finish(Room(I::Sweep(0.45, hz, level, kBright), 0.2, 0.07, 0.15));
}

Signal SoundEffects::GetCoin() {
    static constexpr int kNotes[] = {84, 88, 91, 86, 93, 96};
    // A short silence to mix into, which Mix lengthens as notes arrive: the last starts at 0.275 s
    // and runs to 0.575 s.
    Signal s(0.1);
    for (int i = 0; i < 6; ++i) {
        auto level = [](double t) { return Envelope::Strike(t, 0.001, 0.06); };
        double hz = I::Hz(kNotes[i]);
        auto steady = [hz](double) { return hz; };
        s.Mix(I::Sweep(0.3, steady, level, kSoftSquare), 0.055 * i, 1 - 0.08f * i);
    }
    return Finish(Room(s, 0.4, 0.12, 0.3));
}

Signal SoundEffects::CollectKey() {
    Signal s(0.1);
    // Notes 93, 96, 93 at gains 1, 0.8 and 0.6: a jingle that dies down.
    for (int i = 0; i < 3; ++i)
        s.Mix(I::Struck(I::Hz(93 + 3 * (i % 2)), 0.4, kMetal), 0.05 * i, 1 - 0.2f * i);
    return Finish(Room(s, 0.3, 0.09, 0.25));
}

Signal SoundEffects::CollectPiggyCoin() {
    Signal s = I::Struck(I::Hz(79), 0.3, kMetal);
    // Scale acts on everything mixed so far, so it has to come before the chimes to soften the
    // metal alone.
    s.Scale(0.5f);
    s.Mix(Chime(79, 0.4), 0.0);
    s.Mix(Chime(84, 0.5), 0.09);
    s.Mix(Tick(12, 6500, 0.02), 0, 1.0f);
    return Finish(Room(s, 0.3, 0.09, 0.2));
}

Signal SoundEffects::BuySuccess() {
    Signal s(0.1);
    static constexpr int kArpeggio[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) s.Mix(Chime(kArpeggio[i], 0.8), 0.06 * i, 0.8f);
    Noise noise(8);
    auto shimmer = [](double t) { return Envelope::Strike(t, 0.15, 0.2) * 0.3; };
    auto high = [](double) { return 9000.0; };
    s.Mix(I::Breath(0.7, high, shimmer, noise, 3), 0.1);
    return Finish(Room(s, 0.5, 0.12, 0.4));
}

Signal SoundEffects::NotEnoughCoin() {
    Signal s(0.1);
    for (int i = 0; i < 2; ++i) {
        double hz = I::Hz(i == 0 ? 76 : 72);
        auto level = [](double t) { return Envelope::Held(t, 0.11, 0.005, 0.05, 0.7, 0.05); };
        // Sinks by 3% per second, so only 0.6% over the 0.2 s note.
        auto sagging = [hz](double t) { return hz * (1 - 0.03 * t); };
        s.Mix(I::Sweep(0.2, sagging, level, kBright), 0.14 * i);
        s.Mix(Tick(40 + uint32_t(i), 6000, 0.01), 0.14 * i, 0.6f);
    }
    // Heard often and meant to be noticed, never to startle: a little under the others.
    return Finish(s, kLoudnessDb - 2.5);
}

Signal SoundEffects::DropBlock() {
    // A wooden knock: its pitch falls quickly through the middle of the range, a tap of noise
    // gives it its edge.
    auto hz = [](double t) { return 520 + 380 * std::exp(-t / 0.015); };
    auto level = [](double t) { return Envelope::Strike(t, 0.001, 0.05); };
    // Once the pitch settles near 520 Hz, the upper partials of kWood lie at about 1400 and 2550
    // Hz.
    Signal s = I::Sweep(0.2, hz, level, kWood);
    Noise noise(3);
    auto knock = [](double) { return 2200.0; };
    auto tap = [](double t) { return Envelope::Strike(t, 0.0005, 0.008); };
    s.Mix(I::Breath(0.06, knock, tap, noise, 1.2), 0, 0.4f);
    s.Mix(Tick(13, 7000, 0.006), 0, 0.5f);
    return Finish(s);
}

Signal SoundEffects::Hammer() {
    // Wood and metal: a thud in the low middle, a crack, the ring of the head.
    auto hz = [](double t) { return 330 + 500 * std::exp(-t / 0.02); };
    auto thud = [](double t) { return Envelope::Strike(t, 0.001, 0.11); };
    // The thud slides from 830 towards 330 Hz, which keeps its fundamental above the 200 Hz cut in
    // Finish.
    Signal s = I::Sweep(0.35, hz, thud, kWood);
    Noise noise(4);
    auto crack = [](double t) { return Envelope::Strike(t, 0.001, 0.03); };
    auto band = [](double) { return 2500.0; };
    s.Mix(I::Breath(0.2, band, crack, noise, 0.8), 0, 0.6f);
    s.Mix(I::Struck(I::Hz(86), 0.35, kMetal), 0.004, 0.8f);
    s.Mix(Tick(14, 8000, 0.005), 0, 0.4f);
    return Finish(Room(s, 0.3, 0.07, 0.2));
}

Signal SoundEffects::Treasure() {
    Signal s(0.1);
    static constexpr int kRise[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) s.Mix(Chime(kRise[i], 1.0), 0.09 * i, 0.7f);
    for (int note : {84, 88, 91, 96}) s.Mix(Chime(note, 1.4), 0.5, 0.45f);
    Noise noise(5);
    // Half a sine arch: 0 at the start, 0.35 at 0.55 s, back to 0 at 1.1 s. The min stops the
    // angle at pi, since beyond it the sine would turn negative.
    auto swell = [](double t) { return 0.35 * std::sin(std::min(1.0, t / 1.1) * std::numbers::pi); };
    auto brightening = [](double t) { return 5000 + 5000 * t; };
    s.Mix(I::Breath(1.1, brightening, swell, noise, 4), 0);
    return Finish(Room(s, 0.6, 0.15, 0.8));
}

Signal SoundEffects::Combo() {
    Signal s(0.1);
    static constexpr int kUp[] = {79, 83, 86, 91};
    for (int i = 0; i < 4; ++i) s.Mix(Chime(kUp[i], 0.6), 0.05 * i, 0.75f);
    Noise noise(6);
    auto sparkle = [](double t) { return Envelope::Strike(t, 0.1, 0.15) * 0.45; };
    auto brightening = [](double t) { return 7000 + 4000 * t; };
    s.Mix(I::Breath(0.5, brightening, sparkle, noise, 3), 0.05);
    return Finish(Room(s, 0.5, 0.12, 0.4));
}

Signal SoundEffects::SkillSwap() {
    Noise noise(7);
    // Centre, loudness and hum pitch share one 0.42 s arch, so they peak together at 0.21 s: the
    // band goes from 600 to 3000 Hz and back.
    auto centre = [](double t) { return 600 + 2400 * std::sin(std::min(1.0, t / 0.42) * std::numbers::pi); };
    auto level = [](double t) { return std::sin(std::min(1.0, t / 0.42) * std::numbers::pi); };
    Signal s = I::Breath(0.42, centre, level, noise, 2.5);
    auto hz = [](double t) { return 500 + 500 * std::sin(std::min(1.0, t / 0.42) * std::numbers::pi); };
    auto hum = [&](double t) { return 0.15 * level(t); };
    s.Mix(I::Sweep(0.42, hz, hum, kSine), 0);
    return Finish(s);
}

Signal SoundEffects::SwapBlocks() {
    Noise noise(9);
    Signal s = I::Marimba(I::Hz(79), 0.5);
    // The second note enters while the first still rings, a fourth lower, one for each block.
    s.Mix(I::Marimba(I::Hz(74), 0.5), 0.09);
    // The two blocks brushing past each other.
    auto rising = [](double t) { return 2000 + 24000 * t; };
    auto brush = [](double t) { return std::sin(std::min(1.0, t / 0.25) * std::numbers::pi); };
    s.Mix(I::Breath(0.25, rising, brush, noise, 2), 0, 0.45f);
    return Finish(s);
}

Signal SoundEffects::OpenPortal() {
    // Climbs slowly, then faster, from 330 to about 1060 Hz at 0.9 s. The sine wobbles the pitch
    // by 2% about six times a second.
    auto hz = [](double t) { return (330 + 900 * t * t) * (1 + 0.02 * std::sin(38 * t)); };
    auto level = [](double t) { return Envelope::Held(t, 0.7, 0.25, 1, 1, 0.2); };
    Signal s = I::Sweep(0.9, hz, level, kGlass);
    Noise noise(10);
    // Calls the pitch curve itself, so the band of noise stays at three times the tone, wobble
    // included.
    auto airy = [&](double t) { return 3 * hz(t); };
    s.Mix(I::Breath(0.9, airy, level, noise, 3), 0, 0.4f);
    s.Mix(Air(15, 0.9, level, 7000), 0, 0.15f);
    return Finish(Room(s, 0.6, 0.15, 0.5));
}

Signal SoundEffects::ClosePortal() {
    // Falls in a straight line from 1100 to 540 Hz at 0.7 s, with the same wobble as the opening.
    auto hz = [](double t) { return (1100 - 800 * t) * (1 + 0.02 * std::sin(38 * t)); };
    auto level = [](double t) { return Envelope::Held(t, 0.55, 0.05, 1, 1, 0.15); };
    Signal s = I::Sweep(0.7, hz, level, kGlass);
    Noise noise(11);
    auto airy = [&](double t) { return 3 * hz(t); };
    s.Mix(I::Breath(0.7, airy, level, noise, 3), 0, 0.4f);
    s.Mix(Air(16, 0.7, level, 7000), 0, 0.15f);
    return Finish(Room(s, 0.5, 0.13, 0.4));
}

Signal SoundEffects::NewRecord() {
    Signal s(0.1);
    static constexpr int kFanfare[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) s.Mix(I::EPiano(I::Hz(kFanfare[i]), 0.14), 0.13 * i, 0.6f);
    const double chord[] = {I::Hz(72), I::Hz(79), I::Hz(84), I::Hz(88)};
    // The chord lands at 0.39 s, one 0.13 s step after the third note. A change to the step has to
    // move the 0.39 offsets here and below too.
    s.Mix(I::Pad(chord, 1.2), 0.39, 0.35f);
    for (int note : {84, 88, 91}) s.Mix(I::EPiano(I::Hz(note), 1.0), 0.39, 0.45f);
    s.Mix(Chime(96, 1.2), 0.45, 0.3f);
    auto shimmer = [](double t) { return Envelope::Strike(t, 0.2, 0.5); };
    s.Mix(Air(17, 1.4, shimmer, 8000), 0.39, 0.15f);
    return Finish(Room(s, 0.7, 0.15, 0.9));
}

Signal SoundEffects::GameOver() {
    Signal s(0.1);
    static constexpr int kFall[] = {79, 76, 72};
    for (int i = 0; i < 3; ++i) s.Mix(I::EPiano(I::Hz(kFall[i]), 0.22), 0.26 * i, 0.6f);
    const double chord[] = {I::Hz(65), I::Hz(68), I::Hz(72)};  // F minor: a soft sigh, not a buzzer
    // Again one step after the last falling note: three steps of 0.26 s make 0.78 s, shared by all
    // the layers of the closing chord.
    s.Mix(I::Pad(chord, 1.0), 0.78, 0.35f);
    s.Mix(I::EPiano(I::Hz(68), 1.0), 0.78, 0.35f);
    s.Mix(I::EPiano(I::Hz(65), 1.1), 0.78, 0.45f);
    auto sigh = [](double t) { return Envelope::Held(t, 0.8, 0.3, 1, 1, 0.5); };
    s.Mix(Air(18, 1.3, sigh, 6000), 0.78, 0.16f);
    return Finish(Room(s, 0.7, 0.15, 0.9));
}

}  // namespace soundgen
