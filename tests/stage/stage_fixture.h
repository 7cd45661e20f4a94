#pragma once
#include <memory>

#include "app_fixture.h"
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "input/press_tracker.h"
#include "stage/enemies/enemy.h"
#include "stage/poet.h"
#include "stage/stage_context.h"

namespace testing_support {

// Writes the stage's pictures (six backgrounds, star, item, gate, note, enemy sheet) into
// dir/picture/, small and plain.
void WriteStagePictures(const std::string& dir);

// A GameApp on the headless platform with the stage's pictures, a fixed seed, and a poet at
// the centre of a 1024 x 1024 world whom the stage's camera follows.
class StageFixture {
public:
    StageFixture();
    ~StageFixture();

    // Moves the poet (and so the camera) to world point (x, y).
    void PlacePoet(float x, float y);
    GameApp& App() { return *f.app; }
    // The buttons the headless keyboard holds now, as a frame's snapshot reads them.
    ButtonSet Held() { return ReadHeld(f.app->input); }
    // What a creature is handed with the poet where she stands now.
    EnemyTurn Turn() { return {f.app->random, poet->GetPosition()}; }
    // The camera that follows the poet where she stands now.
    Camera View() const { return poet->View(); }

    AppFixture f;
    StageContext context;
    std::unique_ptr<Poet> poet;
};

// The enemy sheet and a sprite, to see what an enemy draws.
class EnemyDrawing {
public:
    explicit EnemyDrawing(StageFixture& s);

    // The last quad the enemy draws through the fixture's camera, in a frame of its own.
    platform::DisplayListRenderer::Quad Drawn(const Enemy& enemy, FadeLevel fade = std::nullopt);
    // The length of a quad's top edge.
    static float Width(const platform::DisplayListRenderer::Quad& q);

private:
    StageFixture& s_;
    Texture sheet_;
    Sprite sprite_;
};

}  // namespace testing_support
