/*
 * Holds the game's tunes as data: each style function fills a TuneStyle with tempo, key,
 * instruments and sections, and TuneRecipes pairs it with a file name and a storage format. No
 * notes are worked out here; MakeTune calls the style and hands the result to Compose. The lists
 * depend on each other by position: a section has as many harmony strings as the style has harmony
 * parts, and form names sections by their place in s.sections. A non-empty pattern has one
 * character for each step of a bar, not counting spaces.
 */
#include "tunes.h"

namespace assetgen {
namespace {

// General MIDI programs (zero-based) and drum keys used below.
enum Program {
    // General MIDI lists usually count programs from 1, so the flute, number 74 there, is 73 here.
    kPiano = 0, kElectricPiano = 4, kGlockenspiel = 9, kMusicBox = 10, kVibraphone = 11, kMarimba = 12,
    kXylophone = 13, kChurchOrgan = 19, kAccordion = 21, kNylonGuitar = 24, kSteelGuitar = 25,
    kAcousticBass = 32, kFingerBass = 33, kFretlessBass = 35, kSynthBass = 38, kContrabass = 43,
    kTremoloStrings = 44, kPizzicato = 45, kHarp = 46, kTimpani = 47, kStrings = 48, kSlowStrings = 49,
    kChoir = 52, kTrumpet = 56, kTrombone = 57, kTuba = 58, kHorn = 60, kBrass = 61, kOboe = 68,
    kBassoon = 70, kClarinet = 71, kFlute = 73, kOcarina = 79, kSquareLead = 80, kCalliope = 82,
    kWarmPad = 89, kHaloPad = 94, kRainPad = 96, kCrystal = 98,
};
// On the drum channel the key picks an instrument instead of a pitch. These numbers are not
// shifted like the programs: the bass drum is key 36 in General MIDI as well.
enum DrumKey {
    kKick = 36, kSideStick = 37, kSnare = 38, kClap = 39, kLowTom = 45, kClosedHat = 42, kPedalHat = 44,
    kMidTom = 47, kOpenHat = 46, kHighTom = 50, kRide = 51, kTambourine = 54, kHighBlock = 76,
    kLowBlock = 77, kShaker = 70, kTriangle = 81,
};

// The arguments are plain ints in the order Instrument takes them, so two swapped ones still
// compile. A pan of 64 is the middle in MIDI. Each instrument of a tune has its own channel, and
// channel 9 must stay free for the drums.
Instrument Ins(int channel, int program, int volume, int pan, int reverb, int chorus = 0) {
    return {channel, program, volume, pan, reverb, chorus};
}

// centre is a MIDI key, where 60 is middle C. The pedal is off unless asked for, as it is for the
// piano and harp of Ending and the nylon guitar of Rain.
HarmonyPart Part(Instrument instrument, int centre, int velocity, bool pedal = false) {
    return {instrument, centre, velocity, pedal};
}

// Title: gentle and hopeful. A flute over rippling piano and soft strings.
TuneStyle Opening() {
    TuneStyle s;
    s.title = "Opening";
    s.bpm = 88;
    s.stepsPerBeat = 2;
    // Counted in semitones above C, so 5 is F, the chord the tune begins on. The scale keeps its
    // default, as in the other major tunes; the minor ones list theirs.
    s.tonic = 5;
    s.melody = Ins(0, kFlute, 100, 70, 60);
    s.counter = Ins(1, kClarinet, 80, 50, 60);
    // MIDI keys from F4 to C6, a span of 19 semitones. The melody strings further down carry no
    // pitches, so Compose has to find them from the range and the rest of the style.
    s.melodyLow = 65;
    s.melodyHigh = 84;
    s.melodyVelocity = 90;
    // The order counts: the first harmony string of each section goes with the piano and the
    // second with the strings.
    s.harmony = {Part(Ins(2, kPiano, 95, 56, 60), 60, 62, true), Part(Ins(3, kSlowStrings, 80, 72, 70), 62, 55)};
    s.bass = Ins(4, kAcousticBass, 95, 64, 35);
    s.drumVolume = 70;
    // Eight characters besides the space, for 4 beats of 2 steps.
    const std::vector<std::pair<int, std::string>> light = {
        {kKick, "x... ...."}, {kSideStick, ".... o..."}, {kClosedHat, "o.o. o.o."}};
    const std::vector<std::pair<int, std::string>> fuller = {
        {kKick, "x... x.x."}, {kSideStick, "..o. ..o."}, {kClosedHat, "oooo oooo"}};
    Section intro;
    intro.chords = "F | C/E | Dm | Bb C";
    intro.harmony = {"0123 2121", "x--- ----"};
    intro.bass = "R--- ----";
    intro.dynamic = 80;
    Section a;
    // The last bar holds two chords: the F of C7sus4 falls to the E of C7, which leads home to F,
    // where the intro begins.
    a.chords = "F | C/E | Dm | Bb | F/A | Bb | Gm7 | C7sus4 C7";
    a.melody = {"n--n n-n-", "n-n- n---", "n--n n-nn", "n--- ---."};
    a.harmony = {"0123 2121", "x--- ----"};
    a.bass = "R--- F---";
    a.drums = light;
    Section b;
    b.chords = "Bb | C | Am7 | Dm | Gm7 | C | F/A Bb | Csus4 C";
    b.melody = {"n-nn n-n-", "n--- n-n-", "n-nn n-n-", "n--- --.."};
    b.harmony = {"0123 4321", "x--- x---"};
    b.bass = "R--R F-A-";
    b.drums = fuller;
    b.counter = true;
    b.crash = true;
    s.sections = {intro, a, b};
    // Using 1 twice repeats a without a copy. The sections add up to 4 + 8 + 8 + 8 = 28 bars, or
    // 112 beats, about 76 seconds at this tempo.
    s.form = {0, 1, 2, 1};
    s.seed = 11;
    // Needed because this tune is stored as MIDI and never passes through SetLevel; the rendered
    // tunes set no trim.
    s.volumeTrim = 1.0;
    return s;
}

// Ending and staff roll: bittersweet. An oboe over piano and strings, closing on a minor-four cadence.
TuneStyle Ending() {
    TuneStyle s;
    s.title = "Closing";
    s.bpm = 80;
    s.stepsPerBeat = 2;
    s.tonic = 3;
    s.melody = Ins(0, kOboe, 100, 66, 70);
    s.counter = Ins(1, kFlute, 80, 80, 70);
    s.melodyLow = 63;
    s.melodyHigh = 82;
    s.melodyVelocity = 88;
    // Three parts here, so each section lists three harmony strings. The harp takes channel 5
    // because the bass already has 4.
    s.harmony = {Part(Ins(2, kPiano, 100, 54, 70), 58, 60, true), Part(Ins(3, kSlowStrings, 85, 74, 80), 63, 52),
                 Part(Ins(5, kHarp, 80, 40, 70), 70, 50, true)};
    s.bass = Ins(4, kAcousticBass, 95, 64, 40);
    s.drumVolume = 60;
    s.loops = false;
    s.closingBars = 2;
    Section intro;
    intro.chords = "Eb | Bb/D | Cm | Ab Bb";
    intro.harmony = {"0123 2121", "x--- ----", ""};
    intro.bass = "R--- ----";
    intro.dynamic = 80;
    Section a;
    a.chords = "Eb | Bb/D | Cm | Gm | Ab | Eb/G | Fm7 | Bb7";
    a.melody = {"n--n n-n-", "n--- n-n-", "n--n n-nn", "n--- ---."};
    a.harmony = {"0123 2121", "x--- ----", ""};
    a.bass = "R--- F---";
    Section b;
    // Abm has a Cb where the key of Eb has a C. b2 copies these chords, so the last section of the
    // form ends on this darker sound.
    b.chords = "Ab | Bb | Gm | Cm | Fm7 | Bb | Ab | Abm";
    b.melody = {"n-n- n-n-", "n--- n---", "n-n- n-nn", "n--- ---."};
    b.harmony = {"0123 4321", "x--- x---", "..0. 1.2."};
    b.bass = "R--- F-A-";
    b.drums = {{kKick, "x... ...."}, {kRide, "o.o. o.o."}};
    // Copies a as it stands at this point, so a change to a made further down would not reach a2.
    // The same goes for b2 and b.
    Section a2 = a;
    // 1 is the place of a in s.sections, and the 2 in b2 is the place of b. Both numbers have to
    // follow if the list is reordered, as does form.
    a2.melodyOf = 1;
    a2.counter = true;
    a2.harmony = {"0123 2121", "x--- x---", "0.1. 2.3."};
    a2.drums = {{kKick, "x... x..."}, {kRide, "o.o. o.o."}, {kSideStick, ".... o..."}};
    a2.crash = true;
    Section b2 = b;
    b2.melodyOf = 2;
    b2.counter = true;
    b2.dynamic = 106;
    s.sections = {intro, a, b, a2, b2};
    // Each section is used once: 4 + 4 * 8 = 36 bars, or 108 seconds at 80 beats a minute, not
    // counting closingBars.
    s.form = {0, 1, 2, 3, 4};
    s.seed = 23;
    return s;
}

// Area 1: a merry-go-round waltz, bright with a shadow in the middle.
TuneStyle Carousel() {
    TuneStyle s;
    s.title = "Carousel";
    s.bpm = 168;
    // Three beats of two steps give six characters in a pattern, where the four-beat tunes have 8
    // or 16.
    s.beatsPerBar = 3;
    s.stepsPerBeat = 2;
    s.tonic = 2;
    s.melody = Ins(0, kCalliope, 92, 64, 45);
    s.counter = Ins(1, kGlockenspiel, 75, 84, 50);
    s.melodyLow = 66;
    s.melodyHigh = 86;
    s.melodyGate = 0.8;
    s.harmony = {Part(Ins(2, kAccordion, 80, 48, 40), 64, 62), Part(Ins(3, kMusicBox, 70, 90, 60), 76, 55)};
    s.bass = Ins(4, kTuba, 100, 64, 30);
    s.bassGate = 0.7;
    s.drumVolume = 75;
    Section a;
    a.chords = "D | F#m | G | A7 | D | Bm | Em7 A7 | D";
    a.melody = {"n-n-n-", "n---nn", "n-n-n-", "n----."};
    a.harmony = {"..x.x-", ""};
    a.bass = "R...F-";
    a.drums = {{kKick, "x....."}, {kClosedHat, "..o.o."}};
    Section b;
    // Moves to B minor, the relative minor of D, and closes on A7, which leads back to a in D.
    b.chords = "Bm | F#7 | Bm | F#7 | G | D/F# | Em | A7";
    b.melody = {"n-nnn-", "n-n-n-", "n-nnn-", "n----."};
    b.harmony = {"..x.x-", "0.1.2."};
    b.bass = "R.F.A.";
    b.drums = {{kKick, "x....."}, {kClosedHat, "..o.o."}, {kTambourine, "o.x.x."}};
    b.counter = true;
    b.dynamic = 104;
    s.sections = {a, b};
    // 24 bars of 3 beats make 72 beats, about 26 seconds at this tempo.
    s.form = {0, 1, 0};
    s.seed = 37;
    return s;
}

// Area 2: the ants' tunnels. Sneaking staccato bassoon over pizzicato.
TuneStyle Tunnels() {
    TuneStyle s;
    s.title = "Tunnels";
    s.bpm = 116;
    s.stepsPerBeat = 2;
    s.swing = 0.15;
    s.tonic = 9;
    // A minor scale with a raised sixth (Dorian). Counted from A, the 9 is F sharp, the third of
    // the D7 chords in a; the F chords in b step outside it.
    s.scale = {0, 2, 3, 5, 7, 9, 10};
    s.melody = Ins(0, kBassoon, 105, 60, 35);
    s.counter = Ins(1, kClarinet, 80, 76, 40);
    s.melodyLow = 57;
    s.melodyHigh = 76;
    s.melodyGate = 0.55;
    s.harmony = {Part(Ins(2, kPizzicato, 95, 44, 40), 57, 74), Part(Ins(3, kMarimba, 80, 88, 40), 69, 60),
                 Part(Ins(5, kSlowStrings, 62, 64, 50), 55, 50)};
    s.bass = Ins(4, kAcousticBass, 100, 64, 25);
    s.bassGate = 0.5;
    s.drumVolume = 85;
    // Both sections share this beat, so an edit here changes the whole tune; b adds a fill of its
    // own.
    const std::vector<std::pair<int, std::string>> beat = {
        {kKick, "x..x ...."}, {kSideStick, "..x. ..x."}, {kShaker, "oxox oxox"}, {kLowBlock, ".... ...x"}};
    Section a;
    a.chords = "Am | Am | D7 | D7 | Am | Am | Em | E7";
    a.melody = {"n.n. n.nn", "n... n.n.", "n.nn n.n.", "n... n..."};
    a.harmony = {"x..x ..x.", "", "x--- ----"};
    a.bass = "R.R. F.A.";
    a.drums = beat;
    Section b;
    b.chords = "F | G | Am | Am | F | G | E7 | E7";
    b.melody = {"n.n. n.n.", "n.nn n...", "n.n. n.n.", "n--- n..."};
    b.harmony = {"x..x ..x.", "0.2. 1.3.", "x--- x---"};
    b.bass = "R.R. F.A.";
    b.drums = beat;
    b.fill = {{kKick, "x..x ...."}, {kLowTom, ".... x.x."}, {kMidTom, "..x. .x.x"}};
    b.counter = true;
    b.dynamic = 106;
    s.sections = {a, b};
    // 24 bars, or 96 beats, about 50 seconds at this tempo.
    s.form = {0, 1, 0};
    s.seed = 41;
    return s;
}

// Area 3: rain. A vibraphone line over nylon guitar and the rain pad.
TuneStyle Rain() {
    TuneStyle s;
    s.title = "Rainfall";
    s.bpm = 92;
    s.stepsPerBeat = 2;
    s.tonic = 4;
    // The natural minor scale, here E, F sharp, G, A, B, C and D. The B7 chords bring in a D sharp
    // that is not in it.
    s.scale = {0, 2, 3, 5, 7, 8, 10};
    s.melody = Ins(0, kVibraphone, 100, 60, 70);
    s.counter = Ins(1, kElectricPiano, 75, 80, 60);
    s.melodyLow = 64;
    s.melodyHigh = 83;
    s.melodyVelocity = 92;
    s.harmony = {Part(Ins(2, kNylonGuitar, 100, 46, 50), 57, 66, true), Part(Ins(3, kRainPad, 70, 80, 70), 64, 55)};
    s.bass = Ins(4, kFretlessBass, 100, 64, 35);
    s.drumVolume = 72;
    Section a;
    a.chords = "Em7 | Cmaj7 | Am7 | B7 | Em7 | Cmaj7 | Am7 | B7";
    a.melody = {"n--n n-n-", "n--- n-n-", "n-nn n-n-", "n--- ---."};
    a.harmony = {"0123 1232", "x--- ----"};
    a.bass = "R--- R-F-";
    a.drums = {{kKick, "x... .x.."}, {kSideStick, ".... x..."}, {kClosedHat, "o.o. o.o."}};
    Section b;
    b.chords = "Cmaj7 | D | Bm7 | Em7 | Am7 | D | Cmaj7 | B7";
    b.melody = {"n-n- n-n-", "n--- n-nn", "n-n- n-n-", "n--- ---."};
    b.harmony = {"0123 2321", "x--- x---"};
    b.bass = "R--R F-A-";
    b.drums = {{kKick, "x... .x.."}, {kSnare, ".... o..."}, {kClosedHat, "oooo oooo"}};
    b.counter = true;
    b.crash = true;
    s.sections = {a, b};
    // The shortest form in bars, 8 + 8 = 16, about 42 seconds. b ends on B7, which leads back to
    // the Em7 that opens a.
    s.form = {0, 1};
    s.seed = 53;
    return s;
}

// Area 4: space. A cold square lead over a crystal arpeggiator and a wide pad.
TuneStyle Space() {
    TuneStyle s;
    s.title = "Orbit";
    s.bpm = 100;
    // Four steps to the beat, so patterns have 16 characters and a step lasts 60 / 100 / 4 = 0.15
    // seconds.
    s.stepsPerBeat = 4;
    s.tonic = 11;
    s.scale = {0, 2, 3, 5, 7, 8, 10};
    // The last argument is chorus; this lead is the only instrument that sets it, and the others
    // take the default of 0.
    s.melody = Ins(0, kSquareLead, 78, 60, 80, 30);
    s.counter = Ins(1, kHaloPad, 70, 70, 80);
    s.melodyLow = 62;
    s.melodyHigh = 81;
    s.melodyVelocity = 90;
    s.harmony = {Part(Ins(2, kCrystal, 80, 40, 80), 66, 64), Part(Ins(3, kWarmPad, 85, 88, 80), 59, 60)};
    s.bass = Ins(4, kSynthBass, 100, 64, 30);
    s.bassGate = 0.8;
    s.drumVolume = 80;
    const std::vector<std::pair<int, std::string>> beat = {
        {kKick, "x... .... x... ...."}, {kClap, ".... x... .... x..."}, {kClosedHat, "..x. ..x. ..x. ..x."}};
    Section intro;
    intro.chords = "Bm | Gmaj7 | Em7 | F#7";
    intro.harmony = {"0123 4321 0123 4321", "x--- ---- ---- ----"};
    intro.bass = "R--- ---- R--- ----";
    intro.drums = {{kKick, "x... .... x... ...."}};
    Section a;
    a.chords = "Bm | Gmaj7 | Em7 | F#7 | Bm | Gmaj7 | Em7 | F#7";
    a.melody = {"n--- n-n- n--- ----", "n--- --n- n-n- n---", "n--- n-n- n--- n-n-", "n--- ---- ---- ...."};
    a.harmony = {"0123 4321 0123 4321", "x--- ---- ---- ----"};
    a.bass = "R... .... R... R.A.";
    a.drums = beat;
    Section b;
    // The C near the end lies outside B minor, which has C sharp. It stands a half step above the
    // tonic, before F#7 leads back to Bm.
    b.chords = "G | A | F#m | Bm | Em | G | C | F#7";
    b.melody = {"n-n- n--- n-n- n---", "n--- ---- n--- n-n-", "n-n- n--- n-n- n---", "n--- ---- ---- ...."};
    b.harmony = {"0213 2435 0213 2435", "x--- ---- x--- ----"};
    b.bass = "R.R. ..R. R.R. ..A.";
    b.drums = beat;
    b.fill = {{kKick, "x... .... x... ...."}, {kHighTom, ".... .... x.x. ...."}, {kMidTom, ".... .... .... x.x."}};
    b.counter = true;
    b.crash = true;
    s.sections = {intro, a, b};
    // The intro is played once and a returns after b: 28 bars, or 112 beats, about 67 seconds.
    s.form = {0, 1, 2, 1};
    s.seed = 67;
    return s;
}

// Area 5: no time left. Trumpet over driving strings and a ticking clock.
TuneStyle Hurry() {
    TuneStyle s;
    s.title = "Hurry";
    s.bpm = 168;
    s.stepsPerBeat = 2;
    s.tonic = 0;
    // The harmonic minor scale: the 11 counted from C is B, the third of G7, which pulls back to
    // Cm. The Bb chords use the lower seventh, which the list leaves out.
    s.scale = {0, 2, 3, 5, 7, 8, 11};
    s.melody = Ins(0, kTrumpet, 95, 64, 40);
    s.counter = Ins(1, kTrombone, 85, 50, 40);
    s.melodyLow = 65;
    s.melodyHigh = 84;
    s.melodyGate = 0.85;
    s.harmony = {Part(Ins(2, kStrings, 95, 40, 40), 60, 70), Part(Ins(3, kTremoloStrings, 75, 90, 50), 67, 55)};
    s.bass = Ins(4, kFingerBass, 105, 64, 20);
    s.bassGate = 0.8;
    s.drumVolume = 95;
    const std::vector<std::pair<int, std::string>> beat = {{kKick, "x..x x..x"},
                                                           {kSnare, "..X. ..X."},
                                                           {kClosedHat, "xxxx xxxx"},
                                                           {kHighBlock, "x... x..."},
                                                           {kLowBlock, "..x. ..x."}};
    Section a;
    a.chords = "Cm | Ab | Bb | G7 | Cm | Ab | Bb | G7";
    a.melody = {"n-n- n-nn", "n--- n-n-", "n-n- n-nn", "n--- ---."};
    a.harmony = {"0101 2121", "x--- ----"};
    a.bass = "RRRR RRRA";
    a.drums = beat;
    Section b;
    // Db lies a half step above C and outside the scale, which sharpens the pull of the G7 after
    // it.
    b.chords = "Fm | Cm | Ab | G | Fm | Cm | Db | G7";
    b.melody = {"n--- n-n-", "n-nn n---", "n--- n-n-", "n-n- n---"};
    b.harmony = {"0102 0102", "x--- x---"};
    b.bass = "RROR RROA";
    b.drums = beat;
    b.fill = {{kKick, "x..x x..."}, {kSnare, "..X. xxXX"}, {kHighTom, ".... x..."}, {kLowTom, ".... ..x."}};
    b.counter = true;
    b.crash = true;
    b.dynamic = 105;
    s.sections = {a, b};
    // a is played twice before b: 32 bars, or 128 beats, yet only about 46 seconds at 168 beats a
    // minute.
    s.form = {0, 0, 1, 0};
    s.seed = 79;
    return s;
}

// The town: warm and easy. A clarinet over strummed guitar and an accordion.
TuneStyle Town() {
    TuneStyle s;
    s.title = "Town";
    s.bpm = 104;
    s.stepsPerBeat = 2;
    s.swing = 0.2;
    // 7 semitones above C is G, the chord that opens and closes a.
    s.tonic = 7;
    s.melody = Ins(0, kClarinet, 100, 62, 50);
    s.counter = Ins(1, kFlute, 78, 80, 50);
    s.melodyLow = 62;
    s.melodyHigh = 81;
    s.melodyVelocity = 92;
    s.harmony = {Part(Ins(2, kSteelGuitar, 95, 44, 45), 59, 66), Part(Ins(3, kAccordion, 70, 86, 50), 64, 52)};
    s.bass = Ins(4, kAcousticBass, 100, 64, 30);
    s.bassGate = 0.85;
    s.drumVolume = 75;
    Section a;
    a.chords = "G | Em | C | D7 | G | Em | Am7 D7 | G";
    a.melody = {"n-n- n--n", "n--- n-n-", "n-n- n-nn", "n--- ---."};
    a.harmony = {"X-.x x-x.", "x--- ----"};
    a.bass = "R-F- R-F-";
    a.drums = {{kKick, "x... x..."}, {kSideStick, "..o. ..o."}, {kClosedHat, "xoxo xoxo"}};
    Section b;
    b.chords = "C | D | Bm | Em | C | D | Em A7 | D7";
    b.melody = {"n--n n-n-", "n--- n---", "n--n n-n-", "n-n- n---"};
    b.harmony = {"X-.x x-x.", "x--- x---"};
    b.bass = "R-F- R-A-";
    b.drums = {{kKick, "x... x..."}, {kSnare, "..o. ..o."}, {kClosedHat, "xoxo xoxo"}, {kTambourine, "..x. ..x."}};
    b.counter = true;
    s.sections = {a, b};
    // a both opens and ends the form, so a restart joins G to G. 24 bars, or 96 beats, take about
    // 55 seconds.
    s.form = {0, 1, 0};
    s.seed = 89;
    // Another tune stored as MIDI, so its level is corrected here. Town and Lair are trimmed down,
    // Opening and Shop up.
    s.volumeTrim = -1.0;
    return s;
}

// The shop: playful shuffle. Marimba and pizzicato with a bouncing bassoon.
TuneStyle Shop() {
    TuneStyle s;
    s.title = "Shop";
    s.bpm = 132;
    s.stepsPerBeat = 2;
    // The strongest swing of the three tunes that set one; Tunnels has 0.15 and Town 0.2.
    s.swing = 0.33;
    s.tonic = 0;
    s.melody = Ins(0, kMarimba, 110, 64, 40);
    s.counter = Ins(1, kXylophone, 70, 84, 40);
    s.melodyLow = 67;
    s.melodyHigh = 86;
    s.melodyGate = 0.6;
    s.harmony = {Part(Ins(2, kPizzicato, 95, 40, 40), 62, 72), Part(Ins(3, kPiano, 75, 84, 40), 64, 58)};
    s.bass = Ins(4, kBassoon, 105, 64, 30);
    s.bassGate = 0.55;
    s.drumVolume = 78;
    Section a;
    a.chords = "C | A7 | Dm7 | G7 | C | A7 | Dm7 G7 | C";
    a.melody = {"n.nn n.n.", "n... nnn.", "n.nn n.n.", "n.n. n..."};
    a.harmony = {"..x. ..x.", ""};
    a.bass = "R.F. R.F.";
    a.drums = {{kKick, "x... x..."}, {kSnare, "..o. ..o."}, {kClosedHat, "x.x. x.x."}};
    Section b;
    // Fm replaces the A of the F chord before it with A flat, a note from outside C major, and C/E
    // brings the key back.
    b.chords = "F | Fm | C/E | A7 | Dm7 | G7 | Em7 A7 | Dm7 G7";
    b.melody = {"n.n. n.n.", "n.nn n...", "n.n. n.n.", "nnn. n..."};
    b.harmony = {"..x. ..x.", "x... ...."};
    b.bass = "R.F. R.A.";
    b.drums = {{kKick, "x... x..."}, {kSnare, "..o. ..o."}, {kClosedHat, "x.x. x.x."}, {kHighBlock, "x..x ..x."}};
    b.counter = true;
    s.sections = {a, b};
    // 32 bars, or 128 beats, about 58 seconds at this tempo.
    s.form = {0, 0, 1, 0};
    s.seed = 97;
    // Its peaks stand 20 dB over its RMS: this is as loud as it can be and stay under -3 dBFS.
    s.volumeTrim = 1.0;
    return s;
}

// Area 6, the final lair: relentless strings and brass, organ and choir over timpani.
TuneStyle Lair() {
    TuneStyle s;
    s.title = "Lair";
    s.bpm = 144;
    // With 16 steps in a bar, a step lasts 60 / 144 / 4, or about 0.1 seconds.
    s.stepsPerBeat = 4;
    s.tonic = 2;
    // The same scale as in Hurry, counted from D: the 11 is C sharp, the third of the A7 chords.
    s.scale = {0, 2, 3, 5, 7, 8, 11};
    s.melody = Ins(0, kBrass, 100, 64, 50);
    s.counter = Ins(1, kHorn, 90, 50, 50);
    s.melodyLow = 62;
    s.melodyHigh = 81;
    s.melodyVelocity = 100;
    s.melodyGate = 0.9;
    // The fullest scoring of all the tunes: four harmony parts with melody, counter and bass take
    // channels 0 to 6. The timpani are a pitched part here, on their own channel and not among the
    // drum keys.
    s.harmony = {Part(Ins(2, kStrings, 100, 40, 45), 50, 78), Part(Ins(3, kChurchOrgan, 70, 88, 60), 62, 60),
                 Part(Ins(5, kChoir, 80, 70, 70), 67, 64), Part(Ins(6, kTimpani, 100, 64, 40), 40, 90)};
    s.bass = Ins(4, kContrabass, 105, 64, 30);
    s.bassGate = 0.8;
    s.drumVolume = 100;
    const std::vector<std::pair<int, std::string>> beat = {
        {kKick, "X..x ..x. X..x ..x."}, {kSnare, ".... X... .... X..x"}, {kClosedHat, "x.x. x.x. x.x. x.x."}};
    Section intro;
    intro.chords = "Dm | Dm | Bb A7 | Dm";
    intro.harmony = {"0101 2101 0101 2101", "x--- ---- ---- ----", "", "0... .... 0... 0.0."};
    intro.bass = "R... R... R... R.R.";
    intro.drums = {{kKick, "X... .... X... ...."}};
    Section a;
    a.chords = "Dm | Bb | Gm | A7 | Dm | Bb | Gm | A7";
    a.melody = {"n--- n-n- n--- n-n-", "n--- ---- n-n- n-n-", "n--- n-n- n-n- n-n-", "n--- ---- ---- ...."};
    a.harmony = {"0101 2101 0101 2101", "x--- ---- ---- ----", "", "0... .... 0... ...."};
    a.bass = "R.R. R.R. R.R. R.A.";
    a.drums = beat;
    a.crash = true;
    Section b;
    // Dm and Eb alternate a half step apart, and Eb lies outside the scale. A7 at the end leads
    // back to the Dm of a.
    b.chords = "Dm | Eb | Dm | Eb | Bb | Gm | Edim | A7";
    b.melody = {"n--- ---- n--- n---", "n--- ---- n-n- n---", "n--- ---- n--- n---", "n-n- n-n- n--- ...."};
    b.harmony = {"0101 2101 0101 2101", "x--- ---- x--- ----", "x--- ---- ---- ----", "0... 0... 0... 0.00"};
    b.bass = "R.R. R.R. R.R. R.R.";
    b.drums = beat;
    b.fill = {{kKick, "X... .... X... ...."}, {kHighTom, "..x. x... .... ...."}, {kMidTom, ".... ..x. x... ...."},
              {kLowTom, ".... .... ..x. x.x."}, {kSnare, ".... .... .... ..XX"}};
    b.counter = true;
    b.crash = true;
    b.dynamic = 106;
    s.sections = {intro, a, b};
    // 28 bars, or 112 beats, about 47 seconds at this tempo.
    s.form = {0, 1, 2, 1};
    s.seed = 101;
    // Brass, strings and timpani together would otherwise reach within 1 dB of full scale.
    s.volumeTrim = -3.0;
    return s;
}

}  // namespace

// The name in a row, not the title of the style, makes the path: Opening is written to "Opng.sts".
// Names must differ, or two jobs would write the same file. The number after the format is used
// for MIDI rows alone, since MakeTune passes it only to WriteMidiFile.
const std::vector<TuneRecipe>& TuneRecipes() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The rows hold the style functions themselves, so a TuneStyle is made only when its job runs,
    // and jobs share none.
    static const std::vector<TuneRecipe> recipes = {
        {"Opng", SoundFormat::Midi, 1, Opening},
        {"On the Ground", SoundFormat::Ogg, 0, Ending},
        {"MerryGoRound", SoundFormat::Wave, 0, Carousel},
        {"ant", SoundFormat::Ogg, 0, Tunnels},
        {"rain", SoundFormat::Wave, 0, Rain},
        {"Space", SoundFormat::Ogg, 0, Space},
        {"NoTime", SoundFormat::Ogg, 0, Hurry},
        {"Hi", SoundFormat::Midi, 1, Town},
        {"Hello", SoundFormat::Midi, 0, Shop},
        {"Regend", SoundFormat::Midi, 0, Lair},
    };
    return recipes;
}

}  // namespace assetgen
