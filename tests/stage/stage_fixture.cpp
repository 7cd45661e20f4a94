/*
 * Builds the small world the stage tests share: plain pictures on disk, an app with fixed random
 * numbers, and a poet in the middle. It also draws a single enemy in a frame of its own, so a test
 * can measure the resulting quad.
 */
#include "stage_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "test_support.h"

namespace testing_support {

void WriteStagePictures(const std::string& dir) {
    const struct {
        const char* name;
        int width, height;
        std::uint32_t colour;
    } pictures[] = {
        {"M_2", 64, 64, 0xFF305030},   {"M_3", 64, 64, 0xFF503030},  {"M_4", 64, 64, 0xFF303050},
        {"M_5", 64, 64, 0xFF505030},   {"M_6", 64, 64, 0xFF305050},  {"M_7", 64, 64, 0xFF503050},
        {"star", 32, 32, 0xFFFFFF00},  {"item", 64, 32, 0xFF00FFFF}, {"OutGate", 64, 128, 0xFFFF00FF},
        {"note", 64, 64, 0xFF00FF00},  {"enemy", 1024, 256, 0xFFFF8000},
    };
    for (const auto& p : pictures)
        WriteSpp(dir + "/picture/" + p.name + ".spp", SolidImage(p.width, p.height, p.colour));
}

StageFixture::StageFixture() : context(MakeStageContext(f.app->Context())) {
    WriteStagePictures(f.dir.Path());
    // A fixed seed makes random choices repeat from run to run.
    f.app->random.Seed(12345);
    poet = std::make_unique<Poet>(512.0f, 512.0f, context, 1024.0f, 1024.0f);
}

StageFixture::~StageFixture() = default;

void StageFixture::PlacePoet(float x, float y) {
    poet->x = x;
    poet->y = y;
}

EnemyDrawing::EnemyDrawing(StageFixture& s) : s_(s), sheet_(s.App().device), sprite_(s.App().device) {
    EXPECT_TRUE(Succeeded(sheet_.LoadSpp((s.f.dir.Path() + "/picture/enemy.spp").c_str(), 64, 64, 4, 16, 0xFF000000u)));
}

platform::DisplayListRenderer::Quad EnemyDrawing::Drawn(const Enemy& enemy, FadeLevel fade) {
    s_.f.hp.Renderer().Clear(0);
    sprite_.Begin();
    enemy.Draw(sheet_, sprite_, fade, s_.View());
    sprite_.End();
    s_.f.hp.Renderer().Present();
    // The enemy must have drawn something: back() on an empty list is undefined.
    return s_.f.hp.Renderer().LastFrame().quads.back();
}

float EnemyDrawing::Width(const platform::DisplayListRenderer::Quad& q) {
    // Measured along the edge, so a rotated quad gives its true width.
    return std::hypot(q.corners[1].x - q.corners[0].x, q.corners[1].y - q.corners[0].y);
}

}  // namespace testing_support
