#pragma once
#include "stage/game_object.h"
#include "stage/owned_list.h"

class SoundCues;
class Sprite;
class Texture;

// What a note's update tells its field.
enum class NoteReport : int { Flying = 0, Gone = 1 };

// One note the poet played. Its power is both its damage and how much it can pierce; it is
// gone when its power is spent or its lifetime is over. The stage keeps one prototype of the
// selected instrument and calls Spawn on it to fire.
class Note : public GameObject {
public:
    Note(float px, float py, float width, float height, int notePower, int life);

    // Gone when the note must be removed (age past its lifetime). poet: where the poet stands.
    virtual NoteReport Update(platform::PointF poet);
    void Draw(Texture& texture, Sprite& sprite, FadeLevel fade, const Camera& camera) const;
    ScreenRect HitRect(const Camera& camera) const override;
    // Fires new notes of this kind from world point (x, y) by the poet's facing into out, at
    // most room of them, and plays the instrument's sound.
    virtual void Spawn(float fromX, float fromY, int facing, OwnedList<Note>& out, int room, SoundCues& sounds) const = 0;

    // Drawing scale for a power (it also fixes the collision size).
    static float ScaleForPower(int notePower);
    // Direction of a facing (0 left .. 7 down-right) as a unit vector on the screen.
    static platform::PointF FacingVector(int facing);

    float W;
    float H;
    int power;
    float scaleX;
    float scaleY;
    int age = 0;
    int lifetime;

protected:
    virtual void Fly(platform::PointF poet) = 0;
    virtual platform::Argb Colour(int alpha, int g) const = 0;
    virtual bool HasShadow() const { return false; }
};

// Voice: one note flying straight ahead.
class VoiceNote : public Note {
public:
    VoiceNote(float px, float py, float width, float height, int notePower, int life, int dir, float noteSpeed);
    void Spawn(float fromX, float fromY, int facing, OwnedList<Note>& out, int room, SoundCues& sounds) const override;

    int direction;
    float speed;

protected:
    void Fly(platform::PointF poet) override;
    platform::Argb Colour(int alpha, int g) const override;
};

// Flute: one note circling the poet on a widening ring.
class FluteNote : public Note {
public:
    FluteNote(float px, float py, float width, float height, int notePower, int life, float startAngle);
    void Spawn(float fromX, float fromY, int facing, OwnedList<Note>& out, int room, SoundCues& sounds) const override;

    float angle;
    int radius = 0;
    float speed = 5;

protected:
    void Fly(platform::PointF poet) override;
    platform::Argb Colour(int alpha, int g) const override;
    bool HasShadow() const override { return true; }
};

// Organ: a fan of up to five notes.
class OrganNote : public Note {
public:
    OrganNote(float px, float py, float width, float height, int notePower, int life, float velX, float velY,
              float noteSpeed);
    void Spawn(float fromX, float fromY, int facing, OwnedList<Note>& out, int room, SoundCues& sounds) const override;

    float vx;
    float vy;
    float speed;

protected:
    void Fly(platform::PointF poet) override;
    platform::Argb Colour(int alpha, int g) const override;
};
