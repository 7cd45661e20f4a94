/*
 * Draws notes and the poet into a recorded frame and compares the quads that reach the renderer:
 * their number, their colours and, for a shadow, its offset. Each case sets ages, states or
 * counters directly instead of stepping the stage, so one draw shows one moment. Quads are
 * compared in drawing order, so whatever lies underneath comes first.
 */
#include <gtest/gtest.h>

#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "stage/note.h"
#include "stage_fixture.h"

namespace {

using namespace testing_support;

// Draws with the stage's sprite into a frame of its own and returns its quads.
class DrawTest : public ::testing::Test {
protected:
    DrawTest() : texture(s.App().device), sprite(s.App().device) {
        texture.LoadSpp((s.f.dir.Path() + "/picture/note.spp").c_str(), 64, 64, 0, 0, 0xFF000000u);
    }
    template <typename F>
    std::vector<platform::DisplayListRenderer::Quad> Drawn(F draw) {
        s.f.hp.Renderer().Clear(0);
        sprite.Begin();
        draw();
        sprite.End();
        s.f.hp.Renderer().Present();
        return s.f.hp.Renderer().LastFrame().quads;
    }

    // Declared first because the texture and the sprite are built from its device and must be
    // destroyed before it.
    StageFixture s;
    Texture texture;
    Sprite sprite;
};

TEST_F(DrawTest, NoteFadesOverItsLastTenFramesAndShiftsColour) {
    const struct {
        int age;
        platform::Argb colour;
    } cases[] = {
        {0, 0xFF00FF00u},   // green at birth
        {39, 0xFF0039C6u},  // g = trunc(5.1 * 39) = 198
        {40, 0xFA0033CCu},  // ten frames left: alpha 250, g = 204
        {49, 0x19000000u | (255 - 249) << 8 | 249u},
        {50, 0x000000FFu},
    };
    // With a lifetime of 50 the alpha is 25 per frame left: 250 at age 40, 25 (0x19) at 49 and 0
    // at 50. Green and blue add up to 255 in every case.
    for (const auto& c : cases) {
        VoiceNote note(512, 512, 1024, 1024, 1, 50, 0, 5);
        note.age = c.age;
        const auto quads = Drawn([&] { note.Draw(texture, sprite, std::nullopt, s.View()); });
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].colour, c.colour) << "age " << c.age;
    }
}

TEST_F(DrawTest, FluteNoteCastsAShadowEvenWhenFaded) {
    FluteNote note(512, 512, 1024, 1024, 1, 200, 0);
    const auto quads = Drawn([&] { note.Draw(texture, sprite, 0, s.View()); });
    // The shadow is the first quad, still at alpha 50 (0x32) with a fade level of 0, and sits 3 to
    // the right of the note.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].colour, 0x32000000u);
    EXPECT_EQ(quads[1].colour, 0xFF000000u) << "faded to black, alpha kept";
    EXPECT_NEAR(quads[0].corners[0].x - quads[1].corners[0].x, 3, 0.01);
}

TEST_F(DrawTest, BarrierHaloAndBlinking) {
    Poet& poet = *s.poet;
    const struct {
        PoetState state;
        int counter, barrier;
        std::vector<platform::Argb> colours;
    } cases[] = {
        {PoetState::Normal, 0, 10, {0xFF00FFFFu, 0xFFFFFFFFu}},  // full halo
        {PoetState::Normal, 0, 1, {0x7300FFFFu, 0xFFFFFFFFu}},   // 100 + 15 at one point
        {PoetState::Normal, 2, 10, {0xFFFFFFFFu}},               // the halo blinks too
        {PoetState::Knockback, 2, 0, {}},                        // blinking: not drawn
        {PoetState::Invincible, 4, 0, {0xFFFFFFFFu}},
    };
    for (const auto& c : cases) {
        poet.SetState(c.state, -1);
        // Written after SetState, so the case's own counter decides the blink.
        poet.stateCounter = c.counter;
        poet.barrier = c.barrier;
        const auto quads = Drawn([&] { poet.Draw(texture, sprite, std::nullopt, 0, s.View()); });
        std::vector<platform::Argb> colours;
        for (const auto& q : quads) colours.push_back(q.colour);
        EXPECT_EQ(colours, c.colours) << "state " << static_cast<int>(c.state) << " counter " << c.counter;
    }
}

}  // namespace
