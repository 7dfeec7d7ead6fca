#pragma once
#include <memory>

namespace Vexbrook {

class AdHandler;

// The ad service for a bot that watches videos: started as the application starts it, and every
// full-screen ad that comes on screen watched to its end. The network answers from its own
// thread; before each frame the bot waits (briefly, on the wall clock) until it has, so that its
// answers reach the game in the same frame on every machine and the run stays repeatable.
class SimAds {
public:
    SimAds();
    ~SimAds();
    SimAds(const SimAds&) = delete;
    SimAds& operator=(const SimAds&) = delete;

    // Before the playing scene is loaded.
    void Start();
    // Before each frame.
    void Settle() const;
    // After each frame: watches the ad on screen to its end, if there is one.
    void Watch() const;

private:
    std::unique_ptr<AdHandler> handler;
};

}  // namespace Vexbrook
