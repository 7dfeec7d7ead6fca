/*
 * Adds signals into one growing or wrapping sample buffer, then measures, scales and fades the
 * whole of it. Mixing does not clamp, so sums can pass 1 until a normalizing call scales them
 * down.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

void Signal::Mix(const Signal& other, double atSeconds, float gain) {
    size_t start = SamplesOf(atSeconds);
    if (start + other.size() > data_.size()) data_.resize(start + other.size());
    for (size_t i = 0; i < other.size(); ++i) data_[start + i] += other[i] * gain;
}

void Signal::MixWrapped(const Signal& other, double atSeconds, float gain) {
    if (data_.empty()) return;
    size_t start = SamplesOf(atSeconds) % data_.size();
    // The index wraps for each sample, so a note longer than the loop goes round several times.
    for (size_t i = 0; i < other.size(); ++i) data_[(start + i) % data_.size()] += other[i] * gain;
}

void Signal::Scale(float gain) {
    for (float& s : data_) s *= gain;
}

float Signal::Peak() const {
    float peak = 0;
    for (float s : data_) peak = std::max(peak, std::abs(s));
    return peak;
}

float Signal::Rms() const {
    if (data_.empty()) return 0;
    double sum = 0;
    for (float s : data_) sum += double(s) * s;
    return float(std::sqrt(sum / double(data_.size())));
}

void Signal::NormalizeRms(float rms, float peakLimit) {
    float current = Rms(), peak = Peak();
    // The smaller gain wins. Silence is skipped; a current above 0 means some sample is nonzero,
    // so peak cannot be 0 here.
    if (current > 0) Scale(std::min(rms / current, peakLimit / peak));
}

void Signal::NormalizePeak(float peak) {
    float current = Peak();
    if (current > 0) Scale(peak / current);
}

void Signal::FadeEdges(double inSeconds, double outSeconds) {
    size_t in = std::min(SamplesOf(inSeconds), data_.size());
    size_t out = std::min(SamplesOf(outSeconds), data_.size());
    for (size_t i = 0; i < in; ++i) data_[i] *= float(i) / float(in);
    // The outermost samples become 0. A zero length skips the loop and its division.
    for (size_t i = 0; i < out; ++i) data_[data_.size() - 1 - i] *= float(i) / float(out);
}

}  // namespace soundgen
