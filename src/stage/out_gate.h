#pragma once
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "stage/game_object.h"

class ErrorSink;
class GraphicsDevice;

// The exit near the bottom of the stage: closed until enough kills, then the way out.
class OutGate : public GameObject {
public:
    OutGate(GraphicsDevice& device, ErrorSink& errors, float px, float py);

    int Update() { return 0; }
    // Once the game is cleared the gate shows in magenta.
    void Draw(FadeLevel fade, bool gameCleared, const Camera& camera);
    ScreenRect HitRect(const Camera& camera) const override;
    void Open() { open = true; }
    bool IsOpen() const { return open; }

    bool open = false;

private:
    Sprite sprite_;
    Texture gateImage_;
};
