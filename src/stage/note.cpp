/*
 * Creates the notes of three instruments and flies them. A prototype's Spawn hands its own power
 * and lifetime to the new notes; from then on Note::Update calls the instrument's Fly and counts
 * the age, which also drives fading and colour. Power fixes the scale at construction, and the
 * scale sets both the drawing and the collision square.
 */
#include "stage/note.h"

#include <cmath>

#include "app/sound_ids.h"
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "scenes/sound_cues.h"

namespace {

constexpr float kDegree = 0.017453292519943295f;

// Angle of each facing in degrees, counter-clockwise on the screen from the right.
constexpr float kFacingDegrees[8] = {180, 0, 90, 270, 135, 225, 45, 315};

// An index outside 0..7 falls back to facing 0, left, instead of reading past the table.
float FacingDegrees(int facing) { return kFacingDegrees[facing >= 0 && facing < 8 ? facing : 0]; }

}  // namespace

float Note::ScaleForPower(int p) {
    if (p <= 2) return 0.5f;
    if (p <= 4) return 0.7f;
    if (p <= 9) return 1.5f;
    if (p <= 24) return 2.0f;
    return 3.0f;
}

platform::PointF Note::FacingVector(int facing) {
    const float a = FacingDegrees(facing) * kDegree;
    // The sine is negated because y grows downward: facing 2, at 90 degrees, gives about (0, -1).
    return {std::cos(a), -std::sin(a)};
}

Note::Note(float px, float py, float width, float height, int notePower, int life)
    : GameObject(px, py), W(width), H(height), power(notePower), lifetime(life) {
    // Set once, so a note that loses power by piercing keeps its size.
    scaleX = scaleY = ScaleForPower(notePower);
}

NoteReport Note::Update(platform::PointF poet) {
    Fly(poet);
    ++age;
    // A lifetime of 20 ends on the 21st update; one set to 0 in flight ends on the next update,
    // whatever the age.
    return age > lifetime ? NoteReport::Gone : NoteReport::Flying;
}

ScreenRect Note::HitRect(const Camera& camera) const {
    // The half-size is a whole number of pixels: 16, 22, 48, 64 or 96.
    const int half = static_cast<int>(std::trunc(32.0f * scaleX));
    return SquareAround(camera.ToScreen({x, y}), static_cast<float>(half));
}

void Note::Draw(Texture& texture, Sprite& sprite, FadeLevel fade, const Camera& camera) const {
    const int remaining = lifetime - age;
    // The last ten frames fade out in steps of 25: alpha is 250 with 10 left and 25 with 1.
    const int alpha = remaining > 10 ? 255 : 25 * remaining;
    // Climbs from 0 to 255 over the lifetime (50 at age 10 of 51) to blend the instrument's two
    // colours; the test avoids dividing by a lifetime of 0.
    const int g = lifetime > 0 ? static_cast<int>(std::trunc(255.0f / static_cast<float>(lifetime) * static_cast<float>(age))) : 255;
    texture.cell = 0;
    sprite.scaleX = scaleX;
    sprite.scaleY = scaleY;
    sprite.rotation = 0;
    const platform::PointF at = camera.ToScreen({x, y});
    if (HasShadow()) {
        sprite.SetPosition(at.x + 3, at.y + 3);
        sprite.Draw(texture, MakeArgb(50, 0, 0, 0));
    }
    sprite.SetPosition(at);
    sprite.Draw(texture, fade ? GreyArgb(alpha, *fade) : Colour(alpha, g));
}

VoiceNote::VoiceNote(float px, float py, float width, float height, int notePower, int life, int dir, float noteSpeed)
    : Note(px, py, width, height, notePower, life), direction(dir), speed(noteSpeed) {}

void VoiceNote::Spawn(float fromX, float fromY, int facing, OwnedList<Note>& out, int room, SoundCues& sounds) const {
    if (room < 1) return;
    const platform::PointF d = FacingVector(facing);
    out.push_back(std::make_unique<VoiceNote>(fromX + 40 * d.x, fromY + 40 * d.y, W, H, power, lifetime, facing, speed));
    sounds.PlaySe(kSeNote1);
}

void VoiceNote::Fly(platform::PointF /*poet*/) {
    switch (direction) {
        case 0: x -= speed; break;
        case 1: x += speed; break;
        case 2: y -= speed; break;
        case 3: y += speed; break;
        // Diagonals use the unit vector, so they are no faster than straight flight: speed 10
        // moves about 7.07 on each axis.
        default: {
            const platform::PointF d = FacingVector(direction);
            x += speed * d.x;
            y += speed * d.y;
        }
    }
}

platform::Argb VoiceNote::Colour(int alpha, int g) const { return MakeArgb(alpha, 0, 255 - g, g); }

FluteNote::FluteNote(float px, float py, float width, float height, int notePower, int life, float startAngle)
    : Note(px, py, width, height, notePower, life), angle(startAngle) {}

void FluteNote::Spawn(float fromX, float fromY, int facing, OwnedList<Note>& out, int room, SoundCues& sounds) const {
    if (room < 1) return;
    const float start = FacingDegrees(facing) * kDegree;
    out.push_back(std::make_unique<FluteNote>(fromX, fromY, W, H, power, lifetime, start));
    sounds.PlaySe(kSeNote2);
}

void FluteNote::Fly(platform::PointF poet) {
    // The position is rebuilt from the poet's on each update, so the ring travels along.
    x = poet.x;
    y = poet.y;
    const int half = lifetime / 2;
    // Makes two turns per lifetime: 60 gives half = 30 and 12 degrees per update. The test avoids
    // dividing by zero for a lifetime below 2.
    if (half > 0) angle += 360.0f / static_cast<float>(half) * kDegree;
    radius = age / 2 + 32;
    x += static_cast<float>(radius) * std::cos(angle);
    y += static_cast<float>(radius) * std::sin(angle);
}

platform::Argb FluteNote::Colour(int alpha, int g) const { return MakeArgb(alpha, 170, 255 - g, g); }

OrganNote::OrganNote(float px, float py, float width, float height, int notePower, int life, float velX, float velY,
                     float noteSpeed)
    : Note(px, py, width, height, notePower, life), vx(velX), vy(velY), speed(noteSpeed) {}

void OrganNote::Spawn(float fromX, float fromY, int facing, OwnedList<Note>& out, int room, SoundCues& sounds) const {
    // Played before the room check, so unlike the other two this instrument sounds even with no
    // room left.
    sounds.PlaySe(kSeNote3);
    if (room < 1) return;
    const platform::PointF d = FacingVector(facing);
    const float sx = fromX + 40 * d.x, sy = fromY + 40 * d.y;
    const float bx = speed * d.x, by = speed * d.y;
    // Straight ahead comes first, then a pair for each width, so a room of 3 still gives an even
    // fan: 0, 30 and -30 degrees.
    static constexpr float kTurns[5] = {0, 30, -30, 60, -60};
    for (int i = 0; i < 5 && i < room; ++i) {
        const float c = std::cos(kTurns[i] * kDegree), s = std::sin(kTurns[i] * kDegree);
        out.push_back(std::make_unique<OrganNote>(sx, sy, W, H, power, lifetime, bx * c - by * s, bx * s + by * c, speed));
    }
}

void OrganNote::Fly(platform::PointF /*poet*/) {
    x += vx;
    y += vy;
}

platform::Argb OrganNote::Colour(int alpha, int g) const { return MakeArgb(alpha, 255 - g, g, 0); }
