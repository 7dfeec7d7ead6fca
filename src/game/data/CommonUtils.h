#pragma once
#include <cstdint>
#include <string>

namespace Vexbrook {

// Small utilities used all over the game. One random generator serves the whole game, so a run
// seeded with the driver's --seed repeats exactly.
class CommonUtils {
public:
    // Uniform in [min, max); min when both are equal.
    static int Random(int min, int max);
    // The device services, forwarded one to one to the framework's KeshUtil.
    static void ShareApp(const std::string& subject, const std::string& message);
    static void RateApp();
    static void ShowShortToast(const std::string& msg);
    static void ShowLongToast(const std::string& msg);
    // The privacy-policy page of the settings, in the browser.
    static void onLinkToPrivacy();
    // The character to insert for one typed into a player name: letters, digits and space pass,
    // anything else becomes '\0', which the input field drops.
    static char32_t ValidateName(char32_t addedChar);
    // The name, or its first Const::LimitNameLength UTF-16 units followed by "...".
    static std::string GetSubName(const std::string& name);
    // Seconds and milliseconds since 1970-01-01 UTC on the device clock.
    static int32_t CurrentSeconds();
    static int64_t CurrentTimeMillis();
    // "1st", "2nd", "3rd", then "{n}th" (21th, 22th too); empty for 0 and below.
    static std::string GetOrdinalNumber(int number);
    // The prize tier of a tournament rank.
    static int GetTournamentIndex(int position);

private:
    struct Generator;
};

}  // namespace Vexbrook
