#pragma once
#include <cstddef>
#include <span>
#include <vector>

namespace soundgen {

// Every sound is made at this rate, mono.
constexpr int kRate = 44100;

inline size_t SamplesOf(double seconds) {
    return seconds > 0 ? size_t(seconds * kRate + 0.5) : 0;
}

// A mono sound being built: samples in [-1, 1] once finished.
class Signal {
public:
    explicit Signal(double seconds = 0) : data_(SamplesOf(seconds)) {}

    size_t size() const { return data_.size(); }
    double seconds() const { return double(data_.size()) / kRate; }
    float& operator[](size_t i) { return data_[i]; }
    float operator[](size_t i) const { return data_[i]; }
    std::span<const float> samples() const { return data_; }

    // Adds other from atSeconds on, growing as needed.
    void Mix(const Signal& other, double atSeconds, float gain = 1);
    // Adds other from atSeconds on without growing: what passes the end comes round to the start,
    // so a loop's last notes ring on into its first bar.
    void MixWrapped(const Signal& other, double atSeconds, float gain = 1);
    void Scale(float gain);
    float Peak() const;
    // Root mean square over the whole sound: what the player hears as its loudness.
    float Rms() const;
    void NormalizePeak(float peak);
    // Brings the loudness to rms, or as near as peakLimit allows.
    void NormalizeRms(float rms, float peakLimit);
    // Short fades against clicks at the very start and end.
    void FadeEdges(double inSeconds, double outSeconds);

private:
    std::vector<float> data_;
};

}  // namespace soundgen
