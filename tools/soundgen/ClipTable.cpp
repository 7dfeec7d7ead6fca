/*
 * Pairs each resource path with a function that makes its sound, then renders and saves them all
 * in parallel. All only builds the list; synthesis starts when WriteAll calls a clip's make inside
 * its own task. Each task writes a separate file, and WriteAll returns after all of them have
 * finished.
 */
#include "ClipTable.h"

#include <cstdio>
#include <fstream>
#include <future>
#include "MusicTrack.h"
#include "SoundEffects.h"
#include "engine/audio/AudioClip.h"

namespace soundgen {
namespace {
using E = SoundEffects;

// A failure to create the folder is not reported here: the file then fails to open, and the stream
// check below catches it.
bool Write(const std::filesystem::path& file, const Signal& signal) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::vector<uint8_t> bytes = engine::AudioClip::EncodeWav(signal.samples(), 1, kRate);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (out) return true;
    std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
    return false;
}

// The single sounds that come between the music and the merge sounds, in the table's order.
const std::pair<const char*, Signal (*)()> kSounds[] = {
    {"Gameover Sound", E::GameOver},
    {"Bonus Sound", E::Combo},
    {"Buy Success", E::BuySuccess},
    {"Click Button", E::Button},
    {"Collect Coin", E::CollectCoin},
    {"Collect Key", E::CollectKey},
    {"Collect Piggy Coin", E::CollectPiggyCoin},
    {"Drop Block", E::DropBlock},
    {"Not Enough Coin", E::NotEnoughCoin},
    {"Get Coin", E::GetCoin},
    {"Hammer", E::Hammer},
    {"Open Treasure", E::Treasure},
    {"Popup Hide", E::PopupHide},
    {"Popup Show", E::PopupShow},
    {"Skill Swap", E::SkillSwap},
    {"Swap Blocks", E::SwapBlocks},
    {"Open Portal", E::OpenPortal},
    {"Close Portal", E::ClosePortal},
};
}  // namespace

std::vector<ClipTable::Clip> ClipTable::All() {
    std::vector<Clip> clips = {{"Sound/Complete Sound", E::NewRecord}};
    // File numbers start at 1 and styles at 0, so track 1 uses kStyles[0]. The index is captured
    // by value because make runs after the loop has ended.
    for (int i = 1; i <= 4; ++i)
        clips.push_back({"Music/Gameplay Music " + std::to_string(i),
                         [i] { return MusicTrack(MusicTrack::kStyles[i - 1]).Render(); }});
    for (const auto& [name, make] : kSounds) clips.push_back({std::string("Sound/") + name, make});
    for (int i = 1; i <= 6; ++i)
        clips.push_back({"Sound/Collect " + std::to_string(i), [i] { return E::Collect(i - 1); }});
    return clips;
}

bool ClipTable::WriteAll(const std::filesystem::path& folder) {
    std::vector<std::future<bool>> jobs;
    // The clip is copied into the task because the list is gone once this loop ends. The folder
    // can stay a reference, since every task is waited for before returning.
    for (const Clip& clip : All())
        jobs.push_back(std::async(std::launch::async, [&folder, clip] {
            return Write(folder / (clip.path + ".wav"), clip.make());
        }));
    bool ok = true;
    // With get() on the left, a failed clip doesn't short-circuit the wait for the remaining ones.
    for (auto& job : jobs) ok = job.get() && ok;
    return ok;
}

}  // namespace soundgen
