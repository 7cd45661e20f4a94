/*
 * Keeps the flying notes, fires new ones from the prototype and settles their hits on enemies.
 * FireAndUpdate adds and ages notes, CheckHits spends their power and removes those with none
 * left, and Draw shows the remainder. maxNotes starts at 0, so nothing fires until it is raised
 * and a prototype is set.
 */
#include "stage/note_field.h"

#include "app/paths.h"
#include "app/sound_ids.h"
#include "gfx/error_sink.h"
#include "gfx/graphics_device.h"
#include "input/note_trigger.h"
#include "lang/texts.h"
#include "scenes/sound_cues.h"
#include "stage/enemies/enemy.h"
#include "stage/poet.h"

NoteField::NoteField(GraphicsDevice& device, const StageContext& context, float width, float height)
    : W(width), H(height), context_(context), noteImage_(device), sprite_(device) {
    if (Failed(noteImage_.LoadSpp(PicturePath(device.Platform(), "note").c_str(), 64, 64, 0, 0, 0xFF000000u)))
        context_.errors.SetError(Marked("エラー[100]:作成でエラーが発生しました。"));
}

void NoteField::SetPrototype(std::unique_ptr<Note> note) { prototype = std::move(note); }

void NoteField::FireAndUpdate(bool performanceHeld, const Poet& poet) {
    // Asked first, so the trigger sees the button on each call, even with no prototype or no room.
    if (context_.noteTrigger.Fire(performanceHeld)) {
        const int flying = static_cast<int>(notes.size());
        if (prototype && flying < maxNotes) {
            OwnedList<Note> fired;
            prototype->Spawn(poet.x, poet.y, poet.facing, fired, maxNotes - flying, context_.sounds);
            // Moved over backwards: an organ's straight note lands last, and CheckHits, which runs
            // from the end, tests it first.
            for (std::size_t i = fired.size(); i-- > 0;) notes.push_back(std::move(fired[i]));
        }
    }
    for (std::size_t i = notes.size(); i-- > 0;)
        if (notes[i]->Update(poet.GetPosition()) == NoteReport::Gone) RemoveAt(notes, i);
}

void NoteField::KillAll() {
    for (auto& note : notes) note->lifetime = 0;
}

void NoteField::CheckHits(const OwnedList<Enemy>& enemies, const Camera& camera) {
    // Counted across the notes, not per note, so the first hit of the call is the one that sounds.
    int hits = 0;
    for (std::size_t n = notes.size(); n-- > 0;) {
        Note& note = *notes[n];
        const ScreenRect rect = note.HitRect(camera);
        for (std::size_t e = enemies.size(); e-- > 0;) {
            Enemy& enemy = *enemies[e];
            if (!enemy.CanBeHit()) continue;
            if (!RectsOverlap(rect, enemy.HitRect(camera))) continue;
            ++hits;
            const int left = enemy.TakeDamage(note.power);
            if (left > 0) {
                note.power = 0;
                if (hits < 2) context_.sounds.PlaySe(kSeAtacked);
                break;
            }
            // Unspent power carries on to the next enemy: a result of -2 leaves the note a power
            // of 2.
            note.power = -left;
            if (hits < 2) context_.sounds.PlaySe(kSeEDestroy);
        }
        if (note.power < 1) RemoveAt(notes, n);
    }
}

void NoteField::Draw(FadeLevel fade, const Camera& camera) {
    if (Failed(sprite_.Begin())) return;
    for (const auto& note : notes) note->Draw(noteImage_, sprite_, fade, camera);
    sprite_.End();
}
