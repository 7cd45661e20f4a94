// The cost of a busy stage frame through the SDL renderer on a real (or virtual) display,
// with quads batched by texture against one geometry call per quad, in one run.
// Needs a display: run it under `xvfb-run -a -s "-screen 0 1024x768x24"` on a machine without
// one. Prints "name value unit" lines.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/window.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::PointF;
using platform::RectI;
using platform::TextureId;

struct Quad {
    TextureId texture;
    RectI source;
    PointF corners[4];
    platform::Argb colour;
};

// A small deterministic generator, so every run draws the same frame.
struct Lcg {
    std::uint32_t state = 12345;
    int Next(int range) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(range));
    }
};

TextureId MakeTexture(platform::Renderer& renderer, int size, std::uint32_t seed) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>((i * 37 + seed * 101) >> 2);
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0xC0;
    return renderer.CreateTexture(size, size, rgba.data());
}

Quad Sprite(Lcg& random, TextureId texture, int cell, int size) {
    Quad quad{texture, {0, 0, cell, cell}, {}, 0xFFFFFFFFu};
    const float x = static_cast<float>(random.Next(1024 - size));
    const float y = static_cast<float>(random.Next(768 - size));
    const float s = static_cast<float>(size);
    quad.corners[0] = {x, y};
    quad.corners[1] = {x + s, y};
    quad.corners[2] = {x + s, y + s};
    quad.corners[3] = {x, y + s};
    return quad;
}

struct Stats {
    double mean = 0, median = 0, p95 = 0, worst = 0;
};

Stats Summarise(std::vector<double> ms) {
    Stats s;
    if (ms.empty()) return s;
    std::sort(ms.begin(), ms.end());
    for (double v : ms) s.mean += v;
    s.mean /= static_cast<double>(ms.size());
    s.median = ms[ms.size() / 2];
    s.p95 = ms[ms.size() * 95 / 100];
    s.worst = ms.back();
    return s;
}

}  // namespace

int main() {
    platform::SdlPlatform sdl;
    const platform::Platform services = sdl.Services();
    if (!services.window || !services.renderer || !services.window->Create("frame bench", 1024, 768)) {
        std::fprintf(stderr, "sdl_batch_bench: no display (run it under xvfb-run)\n");
        return 1;
    }
    auto& renderer = static_cast<platform::SdlRenderer&>(*services.renderer);

    // The textures of a stage: background, stars, three creature kinds, shots, notes, the
    // panel's text and the painter's white square (radar marks, bars).
    const TextureId background = MakeTexture(renderer, 1024, 1);
    const TextureId stars = MakeTexture(renderer, 128, 2);
    const TextureId kinds[3] = {MakeTexture(renderer, 256, 3), MakeTexture(renderer, 256, 4),
                                MakeTexture(renderer, 256, 5)};
    const TextureId shots = MakeTexture(renderer, 64, 6);
    const TextureId notes = MakeTexture(renderer, 128, 7);
    const TextureId text = MakeTexture(renderer, 256, 8);
    const TextureId white = MakeTexture(renderer, 8, 9);
    const TextureId poet = MakeTexture(renderer, 256, 10);

    // The busiest stage frame in drawing order: background, 200 stars (each with its glow),
    // 150 creatures of three kinds with 100 shots among them in spawn order, the poet, a full
    // fan of notes, the panel text and a radar mark per creature.
    Lcg random;
    std::vector<Quad> frame;
    frame.push_back({background, {0, 0, 1024, 768}, {{0, 0}, {1024, 0}, {1024, 768}, {0, 768}}, 0xFFFFFFFFu});
    for (int i = 0; i < 200; ++i) {
        frame.push_back(Sprite(random, stars, 32, 40));
        frame.push_back(Sprite(random, stars, 16, 16));
    }
    int creatures = 0, shotCount = 0;
    while (creatures < 150 || shotCount < 100) {
        if (shotCount < 100 && (creatures >= 150 || random.Next(5) < 2)) {
            frame.push_back(Sprite(random, shots, 16, 16));
            ++shotCount;
        } else {
            frame.push_back(Sprite(random, kinds[random.Next(3)], 64, 64));
            ++creatures;
        }
    }
    frame.push_back(Sprite(random, poet, 64, 64));
    for (int i = 0; i < 60; ++i) frame.push_back(Sprite(random, notes, 32, 32));
    for (int i = 0; i < 40; ++i) frame.push_back(Sprite(random, text, 16, 16));
    for (int i = 0; i < 150; ++i) frame.push_back(Sprite(random, white, 4, 4));
    // A second screenful of the same, as when a frame holds thousands of quads.
    std::vector<Quad> dense = frame;
    dense.insert(dense.end(), frame.begin() + 1, frame.end());
    dense.insert(dense.end(), frame.begin() + 1, frame.end());

    auto runs = [](const std::vector<Quad>& quads) {
        int count = 0;
        for (std::size_t i = 0; i < quads.size(); ++i)
            if (i == 0 || quads[i].texture != quads[i - 1].texture) ++count;
        return count;
    };

    // Submission (the game's draw calls up to the end of the frame) and the whole frame with
    // its presentation, where SDL hands everything to the display.
    struct FrameTime {
        double submit, whole;
    };
    auto drawFrame = [&](const std::vector<Quad>& quads) {
        const auto start = Clock::now();
        services.window->PollEvent();
        renderer.Clear(0xFF000000u);
        if (renderer.BeginFrame()) {
            for (const Quad& q : quads) renderer.DrawQuad(q.texture, q.source, q.corners, q.colour);
            renderer.EndFrame();
        }
        const auto submitted = Clock::now();
        renderer.Present();
        const auto end = Clock::now();
        return FrameTime{std::chrono::duration<double, std::milli>(submitted - start).count(),
                         std::chrono::duration<double, std::milli>(end - start).count()};
    };

    SDL_RendererInfo info{};
    SDL_Renderer* sdlRenderer = nullptr;
    for (Uint32 id = 1; id < 8 && !sdlRenderer; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) sdlRenderer = SDL_GetRenderer(window);
    if (sdlRenderer) SDL_GetRendererInfo(sdlRenderer, &info);
    std::printf("# SDL renderer: %s\n", info.name ? info.name : "unknown");

    struct Scene {
        const char* name;
        const std::vector<Quad>* quads;
    };
    const Scene scenes[] = {{"stage", &frame}, {"dense", &dense}};
    constexpr int kBlocks = 10;
    constexpr int kFramesPerBlock = 30;
    for (const Scene& scene : scenes) {
        std::printf("# %s frame: %zu quads in %d runs of one texture\n", scene.name, scene.quads->size(),
                    runs(*scene.quads));
        for (int warm = 0; warm < 10; ++warm) drawFrame(*scene.quads);
        std::vector<double> submit[2], whole[2];  // [0] batched, [1] one call per quad
        // Alternating blocks, so that both ways see the same machine.
        for (int block = 0; block < kBlocks; ++block) {
            for (int way = 0; way < 2; ++way) {
                renderer.SetBatching(way == 0);
                for (int i = 0; i < kFramesPerBlock; ++i) {
                    const FrameTime t = drawFrame(*scene.quads);
                    submit[way].push_back(t.submit);
                    whole[way].push_back(t.whole);
                }
            }
        }
        renderer.SetBatching(true);
        for (int way = 0; way < 2; ++way) {
            const char* name = way == 0 ? "batched" : "per_quad";
            const Stats sub = Summarise(submit[way]);
            const Stats all = Summarise(whole[way]);
            std::printf("sdl_%s_submit_%s_median %.3f ms\n", scene.name, name, sub.median);
            std::printf("sdl_%s_submit_%s_mean %.3f ms\n", scene.name, name, sub.mean);
            std::printf("sdl_%s_frame_%s_median %.2f ms\n", scene.name, name, all.median);
            std::printf("sdl_%s_frame_%s_mean %.2f ms\n", scene.name, name, all.mean);
            std::printf("sdl_%s_frame_%s_p95 %.2f ms\n", scene.name, name, all.p95);
            // The game runs a frame every 15 ms at most; a frame that costs more drops the pace.
            std::printf("sdl_%s_frame_%s_pace %.1f frames_per_s\n", scene.name, name,
                        1000.0 / std::max(15.0, all.mean));
        }
    }
    return 0;
}
