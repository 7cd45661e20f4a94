#pragma once

class BitmapText;
class ErrorSink;
class GameRandom;
class GraphicsDevice;
class InputDevice;
class InstrumentSet;
class NoteTrigger;
class PictureBookSet;
class PlayerProfile;
class PlayEvents;
class RectPainter;
class RumbleCues;
class SettingsEvents;
class SoundCues;
class TextFont;
class Texts;
struct PlaySession;

// Everything the application lends a scene, handed over when the scene is made. The town and
// the stage pass on to their parts only what each of them uses.
struct SceneContext {
    GraphicsDevice& device;
    InputDevice& input;
    // Performance as the stage's notes see it, kept from area to area.
    NoteTrigger& noteTrigger;
    // The game's one random generator (0..32767).
    GameRandom& random;
    SoundCues& sounds;
    // Where a failure's message goes (Shift-JIS); the application shows it and ends the game.
    ErrorSink& errors;
    PlayerProfile& profile;
    InstrumentSet& instruments;
    PictureBookSet& books;
    RectPainter& painter;
    TextFont& font;
    BitmapText& bitmapText;
    // The texts in the player's language.
    const Texts& texts;
    const PlaySession& play;
    PlayEvents& events;
    // The player's settings, which F2 shows and changes over any scene.
    SettingsEvents& settings;
    // The controller's motors.
    RumbleCues& rumble;
};
