/*
 * Searches the root folders for a sound and builds a clip from it, on the calling thread or on a
 * worker. LoadAsync() queues a job, Work() runs it through the same Load(), and the main thread
 * queue carries the result back. The mutex guards only the job queue; the roots do not change
 * after construction, so both threads read them without it.
 */
#include "engine/audio/AudioClipLoader.h"

#include <fstream>
#include <iterator>
#include <string_view>
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {
namespace {
constexpr const char* kExtensions[] = {".wav", ".ogg"};
// WAV sounds at least this long (music) are streamed from their file as they play: decoded whole
// for the device, a minute of music is some twenty megabytes.
constexpr double kStreamFromSeconds = 10;

// nullopt lets the search go on, while an empty file counts as found and then fails the probe.
std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

AudioClipLoader::AudioClipLoader(std::vector<std::filesystem::path> roots, MainThreadQueue& mainThread)
    : mainThread_(mainThread) {
    for (auto& root : roots)
        if (!root.empty()) roots_.push_back(std::move(root));
}

std::unique_ptr<AudioClip> AudioClipLoader::Load(const std::string& path) const {
    for (const auto& root : roots_) {
        // Extensions vary within a root, so an .ogg in the first root beats a .wav in the second.
        for (const char* extension : kExtensions) {
            std::filesystem::path file = root / (path + extension);
            if (std::string_view(extension) == ".wav")
                if (auto layout = WavStream::ReadLayout(file);
                    layout && layout->format.length >= kStreamFromSeconds)
                    return std::make_unique<AudioClip>(path, file, *layout);
            std::optional<std::vector<uint8_t>> bytes = ReadFile(file);
            if (!bytes) continue;
            std::optional<AudioFormat> format = AudioFileProbe::Probe(*bytes);
            // A damaged file ends the search; later roots and extensions are not tried in its
            // place.
            if (!format) {
                Log::Warningf("sound \"{}\" is damaged or not a WAV or Ogg Vorbis file", file.string());
                return nullptr;
            }
            auto clip = std::make_unique<AudioClip>(path, std::move(*bytes), *format);
            clip->chunk();  // decoded here, so playing it later does not stall a frame
            return clip;
        }
    }
    std::string searched;
    for (const auto& root : roots_) searched += (searched.empty() ? "" : " or ") + root.string();
    Log::Warningf("sound \"{}\" not found (no .wav or .ogg under {})", path, searched);
    return nullptr;
}

void AudioClipLoader::LoadAsync(std::string path, Done done) {
    {
        std::lock_guard lock(mutex_);
        // The ticket is taken before the worker can see the job, so its answer cannot come ahead
        // of it.
        jobs_.push_back({std::move(path), std::move(done), mainThread_.Expect()});
    }
    // worker_ is checked outside the lock, so calls must come from one thread.
    if (!worker_.joinable()) worker_ = std::jthread([this](std::stop_token stop) { Work(stop); });
    wake_.notify_one();
}

void AudioClipLoader::Work(std::stop_token stop) {
    while (true) {
        Job job;
        {
            // Held only while a job is taken, so LoadAsync can queue more during a long load.
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [this] { return !jobs_.empty(); })) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // A std::function must be copyable, so the clip travels in a shared holder.
        auto clip = std::make_shared<std::unique_ptr<AudioClip>>(Load(job.path));
        // A failed load is answered too, with a null clip, so its ticket does not stay open.
        mainThread_.Answer(job.ticket, [done = std::move(job.done), clip] { done(std::move(*clip)); });
    }
}

}  // namespace engine
