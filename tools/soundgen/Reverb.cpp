/*
 * Adds a room's echo to a Signal. Process runs a sample through the combs side by side, then
 * through the all-passes in turn. The delay lines keep their contents between calls, so a Reverb
 * used again starts with the echo of what it heard before.
 */
#include "Reverb.h"

namespace soundgen {
namespace {
// Delay lengths (samples at 44.1 kHz) that share no factors, so the echoes do not pile up.
constexpr size_t kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr size_t kAllPasses[] = {556, 441, 341, 225};
constexpr float kDamping = 0.3f;
constexpr float kAllPassFeedback = 0.5f;
}  // namespace

// Size 0 to 1 gives a feedback of 0.7 to 0.98, below 1 so that the echoes die away; 0.65 gives
// 0.882.
Reverb::Reverb(double size, double wet) : feedback_(float(0.7 + 0.28 * size)), wet_(float(wet)) {
    for (size_t n : kCombs) combs_.push_back({std::vector<float>(n)});
    for (size_t n : kAllPasses) allPasses_.push_back({std::vector<float>(n)});
}

float Reverb::Process(float x) {
    float sum = 0;
    for (Line& c : combs_) {
        float out = c.buffer[c.at];
        c.memory = out * (1 - kDamping) + c.memory * kDamping;
        c.buffer[c.at] = x * 0.015f + c.memory * feedback_;
        c.at = (c.at + 1) % c.buffer.size();
        sum += out;
    }
    for (Line& a : allPasses_) {
        float delayed = a.buffer[a.at];
        a.buffer[a.at] = sum + delayed * kAllPassFeedback;
        a.at = (a.at + 1) % a.buffer.size();
        sum = delayed - sum;
    }
    return sum;
}

Signal Reverb::Apply(const Signal& dry, double tailSeconds) {
    Signal out(dry.seconds() + tailSeconds);
    for (size_t i = 0; i < out.size(); ++i) {
        // Past the dry sound's end the lines are fed silence, which lets the tail ring out.
        float x = i < dry.size() ? dry[i] : 0.f;
        out[i] = x * (1 - wet_) + Process(x) * wet_ * 3;
    }
    out.FadeEdges(0, tailSeconds * 0.5);
    return out;
}

void Reverb::ApplyLoop(Signal& loop) {
    for (size_t i = 0; i < loop.size(); ++i) Process(loop[i]);
    for (size_t i = 0; i < loop.size(); ++i) loop[i] = loop[i] * (1 - wet_) + Process(loop[i]) * wet_ * 3;
}

}  // namespace soundgen
