#pragma once

namespace services {

// The driver's hold on the stand-in ad network: `ad finish` (the full-screen ad on screen runs
// to its end, with its reward, and closes), `ad close` (closes it now, without a reward),
// `ads fill on|off`; `dump` fields "adShown" (the format on screen, or null) and "bannerShown";
// `idle` waits while an answer is on its way.
void RegisterAdAutomation();

}  // namespace services
