/*
 * Checks which sound effects each action of the stage asks for, and in what order. A bench puts
 * note, enemy, star and item fields around the fixture's poet and can point the app's effect log
 * at its own list. Each row first prepares a situation unheard, then listens, acts, and compares
 * the whole list, so a missing, extra or misplaced sound fails. Only the gate row runs a full
 * StageScene; the others call the one field or poet method concerned.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "input/press_tracker.h"
#include "app/sound_ids.h"
#include "platform/input_sources.h"
#include "stage/enemies/shots.h"
#include "stage/enemies/wanderer.h"
#include "stage/enemy_field.h"
#include "stage/item.h"
#include "stage/note_field.h"
#include "stage/stage_scene.h"
#include "stage/star_field.h"
#include "stage_fixture.h"

namespace {

using namespace testing_support;
namespace key = platform::key;

// The parts of a stage around the fixture's poet (at 512, 512), and every effect the game is
// asked to play once Listen is called.
struct SoundBench {
    // The fields share the fixture's device and context and have the size of the poet's world,
    // 1024 x 1024.
    SoundBench()
        : notes(s.App().device, s.context, 1024, 1024),
          enemies(s.App().device, s.context, 1024, 1024),
          stars(s.App().device, s.context, 1024, 1024),
          items(s.App().device, s.context, 1024, 1024) {}
    // The app would otherwise keep a pointer to the played list, which is destroyed before the
    // fixture that owns the app.
    ~SoundBench() { s.App().effectLog = nullptr; }

    void Listen() { s.App().effectLog = &played; }
    // An enemy dx to the right of the poet, with these hit points.
    Enemy& AddEnemy(int hitPoints, float dx = 4) {
        // Placed relative to the poet: the default of 4 pixels touches her, while 40 keeps clear
        // of her and lies exactly where AddNote puts its notes.
        enemies.enemies.push_back(std::make_unique<Wanderer>(s.poet->x + dx, s.poet->y, 1024, 1024));
        enemies.enemies.back()->hitPoints = hitPoints;
        return *enemies.enemies.back();
    }
    // A note 40 pixels right of the poet, where AddEnemy(hp, 40) puts its enemies.
    void AddNote(int power) {
        notes.notes.push_back(std::make_unique<VoiceNote>(s.poet->x + 40, s.poet->y, 1024.0f, 1024.0f, power, 50, 1, 5.0f));
    }
    // Fires one note the way a frame of play does. The prototype must be in place and Z down
    // before the call, since Held reads the keyboard at that moment and FireAndUpdate only hears
    // whether the Performance button is held. The notes field takes ownership of the prototype.
    void Press(std::unique_ptr<Note> prototype) {
        notes.SetPrototype(std::move(prototype));
        notes.maxNotes = 5;
        s.f.hp.Keyboard().SetKey(key::Z, true);
        notes.FireAndUpdate(s.Held().Has(Button::Performance), *s.poet);
    }
    // One stage update with no key held. The tracker is fed a new snapshot every frame before the
    // stage reads it, as the stage works from the tracker's current buttons.
    void StageStep() {
        s.f.hp.Keyboard().ReleaseAll();
        presses.Feed(ReadHeld(s.App().input));
        stage->Update(presses.Current());
    }

    // Has to stay the first member: the fields below are built from its app and context. Members
    // are destroyed in reverse order, so the fields and the stage go before the app they use.
    StageFixture s;
    PressTracker presses;
    NoteField notes;
    EnemyField enemies;
    StarField stars;
    ItemField items;
    // Empty until the gate row builds it; StageStep must not be called before that.
    std::unique_ptr<StageScene> stage;
    std::vector<int> played;
};

TEST(StageSoundTest, EffectsOfEachAction) {
    using Step = std::function<void(SoundBench&)>;
    // For rows where the act needs nothing set up beforehand.
    const Step nothing = [](SoundBench&) {};
    // The row with two notes depends on the order of the walk. The later note, of power 1, meets
    // the later enemy, of 5 hit points, and only hurts it, which picks the sound of the frame. The
    // kill that the note of power 5 makes afterwards stays silent. With either list walked from
    // the front, the first hit would be a kill and the sound another one.
    const struct {
        const char* what;
        Step prepare;  // not heard
        Step act;
        // In the order they are played. A barrier too weak shows why this matters: the hurt enemy
        // sounds first, then the barrier, then the poet who is hit after all.
        std::vector<int> effects;
    } cases[] = {
        // Pick-ups: the later item in the list first.
        {"a barrier item", [](SoundBench& b) { b.items.AddItem(512, 512, ItemKind::Barrier); },
         [](SoundBench& b) { b.items.Update(*b.s.poet, b.s.View()); }, {kSeBarrier}},
        {"a vitality item at full vitality still sounds", [](SoundBench& b) { b.items.AddItem(512, 512, ItemKind::Vitality); },
         [](SoundBench& b) { b.items.Update(*b.s.poet, b.s.View()); }, {kSeGetVit}},
        {"two items in one frame", [](SoundBench& b) { b.items.AddItem(512, 512, ItemKind::Barrier); b.items.AddItem(514, 512, ItemKind::Vitality); },
         [](SoundBench& b) { b.items.Update(*b.s.poet, b.s.View()); }, {kSeGetVit, kSeBarrier}},
        {"an item out of reach", [](SoundBench& b) { b.items.AddItem(700, 700, ItemKind::Barrier); },
         [](SoundBench& b) { b.items.Update(*b.s.poet, b.s.View()); }, {}},

        // The poet's contacts.
        {"an enemy touches the poet", [](SoundBench& b) { b.AddEnemy(3); b.AddEnemy(3); },
         [](SoundBench& b) { b.s.poet->CheckContacts(b.enemies.enemies, b.s.View()); }, {kSeMAtacked}},
        {"the last vitality goes", [](SoundBench& b) { b.AddEnemy(3); b.s.poet->vitality = 1; },
         [](SoundBench& b) { b.s.poet->CheckContacts(b.enemies.enemies, b.s.View()); }, {kSeDestroyed}},
        {"the barrier kills two enemies", [](SoundBench& b) { b.AddEnemy(3); b.AddEnemy(3); b.s.poet->barrier = 10; },
         [](SoundBench& b) { b.s.poet->CheckContacts(b.enemies.enemies, b.s.View()); }, {kSeBarrierAtacked, kSeBarrierAtacked}},
        {"a barrier too weak hurts the enemy, then the poet is hit",
         [](SoundBench& b) { b.AddEnemy(3); b.s.poet->barrier = 2; },
         [](SoundBench& b) { b.s.poet->CheckContacts(b.enemies.enemies, b.s.View()); }, {kSeAtacked, kSeBarrierAtacked, kSeMAtacked}},
        {"a shot touches the poet",
         [](SoundBench& b) { b.enemies.shots.push_back(std::make_unique<SlowShot>(516.0f, 512.0f, 1024.0f, 1024.0f, b.s.Turn().poet)); },
         [](SoundBench& b) { b.s.poet->CheckContacts(b.enemies.shots, b.s.View()); }, {kSeMAtacked}},
        {"no sound while knocked back", [](SoundBench& b) { b.AddEnemy(3); b.s.poet->SetState(PoetState::Knockback, 20); },
         [](SoundBench& b) { b.s.poet->CheckContacts(b.enemies.enemies, b.s.View()); }, {}},

        // Notes: firing, and at most one hit sound a frame, chosen by the frame's first hit.
        {"a voice note", nothing,
         [](SoundBench& b) { b.Press(std::make_unique<VoiceNote>(0.0f, 0.0f, 1024.0f, 1024.0f, 1, 50, 0, 5.0f)); }, {kSeNote1}},
        {"a flute note", nothing,
         [](SoundBench& b) { b.Press(std::make_unique<FluteNote>(0.0f, 0.0f, 1024.0f, 1024.0f, 1, 200, 0.0f)); }, {kSeNote2}},
        {"a fan of organ notes sounds once", nothing,
         [](SoundBench& b) { b.Press(std::make_unique<OrganNote>(0.0f, 0.0f, 1024.0f, 1024.0f, 1, 30, 0.0f, 0.0f, 5.0f)); },
         {kSeNote3}},
        {"a note hits a survivor", [](SoundBench& b) { b.AddEnemy(5, 40); b.AddNote(1); },
         [](SoundBench& b) { b.notes.CheckHits(b.enemies.enemies, b.s.View()); }, {kSeAtacked}},
        {"a note kills", [](SoundBench& b) { b.AddEnemy(1, 40); b.AddNote(1); },
         [](SoundBench& b) { b.notes.CheckHits(b.enemies.enemies, b.s.View()); }, {kSeEDestroy}},
        {"one note pierces two", [](SoundBench& b) { b.AddEnemy(1, 40); b.AddEnemy(1, 40); b.AddNote(3); },
         [](SoundBench& b) { b.notes.CheckHits(b.enemies.enemies, b.s.View()); }, {kSeEDestroy}},
        {"two notes: the first hit stuns, the second kills",
         [](SoundBench& b) { b.AddEnemy(1, 40); b.AddEnemy(5, 40); b.AddNote(5); b.AddNote(1); },
         [](SoundBench& b) { b.notes.CheckHits(b.enemies.enemies, b.s.View()); }, {kSeAtacked}},

        // The field and the stars.
        {"every enemy vanishes at once", [](SoundBench& b) { b.AddEnemy(3, 200); b.AddEnemy(3, 300); },
         [](SoundBench& b) { b.enemies.VanishAll(); }, {kSeEDestroy}},
        {"nothing to vanish but shots",
         [](SoundBench& b) { b.enemies.shots.push_back(std::make_unique<SlowShot>(200.0f, 200.0f, 1024.0f, 1024.0f, b.s.Turn().poet)); },
         [](SoundBench& b) { b.enemies.VanishAll(); }, {}},
        {"two reward stars gathered",
         [](SoundBench& b) {
             b.stars.StartReward(0);
             // Both stars lie on the poet's own spot, so one update gathers them together, and
             // each has its own sound.
             for (int i = 0; i < 2; ++i) b.stars.stars.push_back(std::make_unique<Star>(512.0f, 512.0f, 1024.0f, 1024.0f, 10, -1));
         },
         [](SoundBench& b) { b.stars.Update(*b.s.poet, b.s.View()); }, {kSeStar, kSeStar}},
        {"a dropped star counted where it lies is silent", [](SoundBench& b) { b.stars.DropStars(900, 100, 7); },
         [](SoundBench& b) { for (int i = 0; i < 50; ++i) b.stars.Update(*b.s.poet, b.s.View()); }, {}},

        // The gate opens once, in the frame the kills reach the requirement.
        {"the gate opens",
         [](SoundBench& b) {
             // A stage does not begin in the Play phase, so it is stepped there first, and
             // whatever sounds on the way goes unheard.
             b.stage = std::make_unique<StageScene>(b.s.App().Context(), 1);
             while (b.stage->phase != StagePhase::Play) b.StageStep();
             // One kill short for a whole frame, then raised to the requirement without a step.
             // The frame that notices the full count is thus the first one heard.
             b.stage->enemyField.killCount = b.stage->required - 1;
             b.StageStep();
             b.stage->enemyField.killCount = b.stage->required;
         },
         [](SoundBench& b) {
             // The first of these frames opens the gate. The other four find the count still at
             // the requirement and must not sound again.
             for (int i = 0; i < 5; ++i) b.StageStep();
         },
         {kSeOpen}},
    };
    for (const auto& c : cases) {
        // A new bench for each row, so no enemy, item or poet state is left over from the row
        // before.
        SoundBench bench;
        c.prepare(bench);
        // Listening starts between the two steps, which keeps the sounds of the preparation out of
        // the list.
        bench.Listen();
        c.act(bench);
        EXPECT_EQ(bench.played, c.effects) << c.what;
    }
}

}  // namespace
