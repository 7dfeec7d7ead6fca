/*
 * Gathers random draws, name and number formatting, clock reads and prize lookup, and forwards
 * device requests to KeshUtil. Draws share one Generator held by the engine context, so an added
 * or dropped Random call shifts the later results of a seeded run. The other methods keep no state
 * here.
 */
#include "game/data/CommonUtils.h"

#include <chrono>
#include <random>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Utf8.h"
#include "game/app/KeshUtil.h"
#include "game/data/Const.h"
#include "game/data/GameConfig.h"

namespace Vexbrook {

// Lives as long as the engine context, so a restart draws afresh from the same seed.
struct CommonUtils::Generator {
    std::mt19937 engine{Seed()};

    static uint32_t Seed() {
        // A configured seed is folded to 32 bits so that both halves count; 0 stands for no seed
        // and takes the steady clock.
        const uint64_t seed = engine::Engine::Current().config().seed;
        if (seed != 0) return uint32_t(seed ^ (seed >> 32));
        return uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
    }
};

int CommonUtils::Random(int min, int max) {
    if (min > max) {
        engine::Log::Errorf("CommonUtils.Random: min {} is greater than max {}; returning min", min, max);
        return min;
    }
    // Needed before the draw: with equal ends the range below would run from min to min - 1, which
    // the distribution does not allow.
    if (min == max) return min;
    // The distribution includes both ends, hence max - 1: Random(7, 9) gives 7 or 8.
    std::uniform_int_distribution<int> pick(min, max - 1);
    return pick(engine::Engine::Current().Single<Generator>().engine);
}

void CommonUtils::ShareApp(const std::string& subject, const std::string& message) {
    KeshCore::KeshUtil::ShareApp(subject, message);
}

void CommonUtils::RateApp() {
    KeshCore::KeshUtil::RateApp();
}

void CommonUtils::ShowShortToast(const std::string& msg) {
    KeshCore::KeshUtil::ShowShortToast(msg);
}

void CommonUtils::ShowLongToast(const std::string& msg) {
    KeshCore::KeshUtil::ShowLongToast(msg);
}

void CommonUtils::onLinkToPrivacy() {
    KeshCore::KeshUtil::OpenPrivacyUrl(KeshCore::KeshUtil::PrivacyUrl());
}

char32_t CommonUtils::ValidateName(char32_t c) {
    const bool letter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    const bool digit = c >= U'0' && c <= U'9';
    return letter || digit || c == U' ' ? c : U'\0';
}

std::string CommonUtils::GetSubName(const std::string& name) {
    const std::u32string chars = engine::Utf8::Decode(name);
    std::u32string kept;
    size_t units = 0;
    for (char32_t c : chars) {
        const size_t width = c > 0xFFFF ? 2 : 1;  // UTF-16 units
        // Tested before adding, so a two-unit character is never split: after 9 units it would
        // make 11, over the limit of 10, and is left out. A name of exactly 10 units comes back
        // whole.
        if (units + width > size_t(Const::LimitNameLength)) {
            return fmt::format(fmt::runtime(Const::FORMAT_LIMIT_RANK_NAME), engine::Utf8::Encode(kept));
        }
        units += width;
        kept += c;
    }
    return name;
}

int32_t CommonUtils::CurrentSeconds() {
    return int32_t(engine::Engine::Current().clock().NowUtc());
}

int64_t CommonUtils::CurrentTimeMillis() {
    return int64_t(engine::Engine::Current().clock().NowUtcSeconds() * 1000);
}

std::string CommonUtils::GetOrdinalNumber(int number) {
    switch (number) {
        case 1:
            return "1st";
        case 2:
            return "2nd";
        case 3:
            return "3rd";
        default:
            return number <= 0 ? "" : fmt::format("{0}th", number);
    }
}

// Needs the prizes in ascending Position, each holding the first rank of its tier. With starts 1,
// 2, 3 and 11, rank 5 stops at 11 and gives index 2. A rank past the last start gets the last
// index; an empty table gives -1.
int CommonUtils::GetTournamentIndex(int position) {
    const auto& prizes = GameConfig::TournamentPrizes();
    for (size_t i = 1; i < prizes.size(); ++i)
        if (prizes[i].Position > position) return int(i) - 1;
    return int(prizes.size()) - 1;
}

}  // namespace Vexbrook
