#pragma once

class BitmapText;
class ErrorSink;
class GameRandom;
class GraphicsDevice;
class InputDevice;
class InstrumentSet;
class PictureBookSet;
class PlayerProfile;
class PlayEvents;
class RectPainter;
class SoundCues;
class TextFont;
class Texts;
struct PlaySession;
struct SceneContext;

// What the town lends its windows: the scene's context without the stage's note trigger. The
// windows read the play and tell what they decide for it through events.
struct TownContext {
    GraphicsDevice& device;
    InputDevice& input;
    // The game's one random generator (0..32767).
    GameRandom& random;
    SoundCues& sounds;
    ErrorSink& errors;
    PlayerProfile& profile;
    InstrumentSet& instruments;
    PictureBookSet& books;
    RectPainter& painter;
    TextFont& font;
    BitmapText& bitmapText;
    const Texts& texts;
    const PlaySession& play;
    PlayEvents& events;
};

TownContext TownContextOf(const SceneContext& scene);
