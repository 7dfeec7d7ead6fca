// The engine's frame step on a busy scene: 200 active sprites and 50 running routines.
// Targets: at least 100 000 frames a second headless by the wall clock; at most 4 ms a frame
// drawing 540×960.
#include <benchmark/benchmark.h>
#include <memory>
#include "Figures.h"
#include "engine/assets/Resources.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {
using namespace engine;

// Adds nothing to Component: the scene needs an instance to start the Drift routines on.
class Host : public Component {};

// Moves n by step once a frame, without end, so n must outlive the routine. The coroutine keeps
// its own copy of step, so a reversed sign lasts across frames. The turn comes after the move:
// from 2.45 at 0.059 a block is placed at 2.509, just past the edge, and heads back next frame.
Routine Drift(Node* n, float step) {
    for (;;) {
        Vec3 p = n->localPosition();
        p.x += step;
        if (p.x > 2.5f || p.x < -2.5f) step = -step;
        n->setLocalPosition(p);
        co_await NextFrame{};
    }
}

std::unique_ptr<Engine> BusyScene() {
    EngineConfig config;
    config.assetsDir = BRICKMOOR_ASSETS_DIR;
    config.dataDir = "/tmp/brickmoor-bench";
    auto e = std::make_unique<Engine>(config);
    e->scenes().Register("Bench", [](Scene& s) {
        s.root()->CreateChild("Main Camera")->AddComponent<Camera>();
        SpritePtr sprite = Resources::LoadSprite("test/bench-block");
        Node* blocks = s.root()->CreateChild("Blocks");
        for (int i = 0; i < 200; ++i) {
            Node* n = blocks->CreateChild("Block");
            // Ten columns by twenty rows: i / 10 is an integer division, so block 199 is column 9,
            // row 19, at (2.45, 4.05).
            n->setLocalPosition({-2.5f + float(i % 10) * 0.55f, -4.5f + float(i / 10) * 0.45f, 0});
            n->setLocalScale({0.4f, 0.4f, 1});
            auto* r = n->AddComponent<SpriteRenderer>();
            r->sprite = sprite;
            // Orders cycle 0, 1, 2, so sorting order differs from creation order.
            r->setSortingOrder(i % 3);
        }
        auto* host = s.root()->CreateChild("Host")->AddComponent<Host>();
        // Only the first five rows move, at 0.01 to 0.059 a frame; the other 150 blocks stay
        // still.
        for (int i = 0; i < 50; ++i) host->StartRoutine(Drift(blocks->child(i), 0.01f + 0.001f * float(i)));
    });
    e->scenes().LoadSceneNow("Bench");
    // Runs the first frame here, before a caller starts its watch.
    e->Step();
    return e;
}

void BM_FrameStepHeadless(benchmark::State& state) {
    auto e = BusyScene();
    bench::Stopwatch watch;
    watch.Start();
    // The watch spans the whole loop, so its clock and getrusage calls do not add to each frame,
    // which has only 10 µs at the target rate.
    for (auto _ : state) e->Step();
    watch.Stop();
    bench::ReportRate(state, "frames", double(state.iterations()), watch, 100000);
}
BENCHMARK(BM_FrameStepHeadless)->UseRealTime();

void BM_FrameStepDrawing540x960(benchmark::State& state) {
    auto e = BusyScene();
    // Declared after e, so it is destroyed before the engine it was opened on.
    HeadlessBackend backend;
    backend.Open(*e);
    bench::Stopwatch watch;
    watch.Start();
    for (auto _ : state) {
        e->Step();
        backend.Draw();
    }
    watch.Stop();
    const double n = double(state.iterations());
    // A mean over the run: 500 frames in 1.5 s give 3 ms, a ratio of 0.75.
    bench::ReportFigure(state, "frame_ms", watch.wallSeconds() * 1000 / n, bench::Limit::AtMost, 4);
    state.counters["frame_cpu_ms"] = watch.cpuSeconds() * 1000 / n;
}
BENCHMARK(BM_FrameStepDrawing540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
