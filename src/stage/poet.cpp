/*
 * Turns held buttons into the poet's motion and runs the poet's states, injuries, pick-ups and
 * drawing. Update reads input, moves, applies friction and ends timed states; CheckContacts can
 * start a knockback or a fall, which later updates play out. stateCounter counts updates since
 * SetState and times both the states and the animation in Draw, so the pace of Update sets the
 * pace of both. The moved flags tell Friction which axes were driven and are not to be slowed.
 */
#include "stage/poet.h"

#include <algorithm>
#include <cmath>

#include "app/sound_ids.h"
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "input/rumble_cues.h"
#include "progress/player_profile.h"
#include "scenes/sound_cues.h"
#include "stage/enemies/enemy.h"

namespace {

constexpr float kDegree = 0.017453292519943295f;

float ClampTopSpeed(float v, float g) {
    if (std::fabs(v) >= g + 0.001f) return v >= 0.001f ? g : -g;
    return v;
}

// Stops at zero instead of crossing it: 0.3 - 0.5 gives -0.2, which becomes 0.
float Slow(float v) {
    if (v <= -0.001f) {
        v += 0.5f;
        if (v >= 0.001f) v = 0;
    } else if (v >= 0.001f) {
        v -= 0.5f;
        if (v <= -0.001f) v = 0;
    }
    return v;
}

}  // namespace

Poet::Poet(float px, float py, const StageContext& context, float width, float height)
    : GameObject(px, py), W(width), H(height), trailX(px), trailY(py), sounds_(context.sounds), rumble_(context.rumble) {
    maxLife = context.profile.maxLife;
    vitality = maxLife;
}

void Poet::PlayEffect(int index) { sounds_.PlaySe(index); }

void Poet::SetState(PoetState newState, int duration) {
    state = newState;
    stateDuration = duration;
    // Durations and the animation in Draw count from the state's first frame, so the counter has
    // to restart here.
    stateCounter = 0;
}

void Poet::StopMoving() {
    vx = vy = 0;
    movedX = movedY = false;
}

// Marks the pushed axes as driven. ReadInput clears these marks, so they last until Friction when
// it is skipped, as while frozen.
void Poet::Push(float dx, float dy) {
    if (std::fabs(dx) > 0.001f) movedX = true;
    if (std::fabs(dy) > 0.001f) movedY = true;
    vx = std::clamp(vx + dx, -3.0f, 3.0f);
    vy = std::clamp(vy + dy, -3.0f, 3.0f);
}

void Poet::ReadInput(ButtonSet held) {
    movedX = movedY = false;
    const float a = state == PoetState::Collecting ? 1.0f : 0.5f;
    const auto gain = [&](float degrees) {
        vx += a * std::cos(degrees * kDegree);
        vy -= a * std::sin(degrees * kDegree);
        movedX = true;
    };
    if (held.Has(Button::Up)) {
        movedY = true;
        if (held.Has(Button::Left)) {
            facing = 4;
            gain(135);
        } else if (held.Has(Button::Right)) {
            facing = 6;
            gain(45);
        } else {
            facing = 2;
            vy -= a;
        }
    } else if (held.Has(Button::Down)) {
        movedY = true;
        if (held.Has(Button::Left)) {
            facing = 5;
            gain(225);
        } else if (held.Has(Button::Right)) {
            facing = 7;
            gain(315);
        } else {
            facing = 3;
            vy += a;
        }
    } else if (held.Has(Button::Left)) {
        movedX = true;
        facing = 0;
        vx -= a;
    } else if (held.Has(Button::Right)) {
        movedX = true;
        facing = 1;
        vx += a;
    }
    // Acceleration and limit follow the state before the button check below, so a switch to or
    // from Collecting changes the speed from the next update on.
    const float g = state == PoetState::Collecting ? 6.0f : 3.0f;
    vx = ClampTopSpeed(vx, g);
    vy = ClampTopSpeed(vy, g);
    const bool collect = held.Has(Button::StarCollection);
    if (state == PoetState::Normal && collect)
        SetState(PoetState::Collecting, -1);
    else if (state == PoetState::Collecting && !collect)
        SetState(PoetState::Normal, -1);
}

void Poet::Move() {
    x += vx;
    y += vy;
    if (x <= -0.001f) x = 0;
    if (x >= W + 0.001f) x = W;
    if (y <= 0.001f) y = 0;
    if (y >= H + 0.001f) y = H;
}

void Poet::Friction() {
    if (movedX)
        movedX = false;
    else
        vx = Slow(vx);
    if (movedY)
        movedY = false;
    else
        vy = Slow(vy);
}

PoetState Poet::Update(ButtonSet held) {
    switch (state) {
        case PoetState::Normal:
        case PoetState::Collecting:
        case PoetState::Invincible:
            if (!frozen) ReadInput(held);
            Move();
            Friction();
            break;
        case PoetState::Knockback:
            Move();
            Friction();
            break;
        default:
            break;
    }
    // With a duration of -1 this holds at once, but the branches name the timed states alone, so
    // Normal, Collecting and Down stay as they are.
    if (stateCounter > stateDuration) {
        if (state == PoetState::Knockback) {
            // A knockback speed of 10 loses 0.5 per update and is spent by now.
            SetState(PoetState::Invincible, 80);
            Move();
        } else if (state == PoetState::Invincible) {
            SetState(PoetState::Normal, -1);
            Move();
        } else if (state == PoetState::Falling) {
            SetState(PoetState::Down, -1);
        }
    }
    // Refreshed on every fifth count, so the ghost that Draw shows here while collecting lags
    // behind and then catches up.
    if (stateCounter % 5 == 0) {
        trailX = x;
        trailY = y;
    }
    ++stateCounter;
    return state;
}

PoetState Poet::CheckContacts(const OwnedList<Enemy>& list, const Camera& camera) {
    // Knockback and Invincible ignore contacts, so one injury can't follow another until both have
    // run out.
    if (state != PoetState::Normal && state != PoetState::Collecting) return state;
    const ScreenRect body = BodyRect(camera);
    for (std::size_t i = list.size(); i-- > 0;) {
        Enemy& enemy = *list[i];
        if (!enemy.IsAlive() || !RectsOverlap(enemy.HitRect(camera), body)) continue;
        int damage = enemy.AttackPower();
        // Barrier 10 against 4 hit points: the enemy is killed, 6 remain and no harm is done.
        // Against 15, the enemy is dealt 10, the barrier is gone and the poet still takes the full
        // damage.
        if (barrier > 0) {
            if (enemy.hitPoints <= barrier) {
                barrier -= enemy.hitPoints;
                enemy.Kill(true);
                damage = 0;
            } else {
                enemy.TakeDamage(barrier);
                barrier = 0;
                PlayEffect(kSeAtacked);
            }
            PlayEffect(kSeBarrierAtacked);
        }
        // Goes on to the next enemy, so a barrier can absorb several in one call; an actual injury
        // ends the loop.
        if (damage < 1) continue;
        vitality = std::max(vitality - damage, 0);
        if (vitality < 1) {
            PlayEffect(kSeDestroyed);
            rumble_.Rumble(RumbleCue::Fall);
            SetState(PoetState::Falling, 50);
        } else {
            PlayEffect(kSeMAtacked);
            rumble_.Rumble(RumbleCue::Hurt);
            const platform::PointF at = enemy.GetPosition();
            const float dx = x - at.x, dy = y - at.y;
            const float dist = std::sqrt(dx * dx + dy * dy);
            if (std::fabs(dist) <= 0.001f) {
                // Two equal positions give no direction and a division by zero, so a fixed
                // diagonal push is used.
                vx = vy = 10;
            } else {
                vx = 10 * dx / dist;
                vy = 10 * dy / dist;
            }
            // Spares the push from the first Friction. Its speed of 10 can exceed the usual limits
            // because Knockback skips ReadInput, where they are applied.
            movedX = movedY = true;
            SetState(PoetState::Knockback, 20);
        }
        break;
    }
    return state;
}

void Poet::PickUp(ItemKind kind) {
    switch (kind) {
        case ItemKind::Barrier:
            PlayEffect(kSeBarrier);
            // Refilled, not added to: a barrier of 4 becomes 10, not 14.
            barrier = 10;
            break;
        case ItemKind::Vitality:
            PlayEffect(kSeGetVit);
            if (vitality < maxLife) ++vitality;
            break;
    }
}

int Poet::ChooseCell(bool alternate, bool blink) const {
    int base = 24;
    if (facing == 2)
        base = 0;
    else if (facing == 3)
        base = 8;
    else if (facing == 0 || facing == 4 || facing == 5)
        base = 16;
    if (blink && state == PoetState::Normal) return base + 2;
    return alternate ? base + 1 : base;
}

// Follows the poet near the borders and holds mid-screen in between. With W = 2000, x = 300 shows
// at 300, 1000 at 512, and 1900 at 1024 - 100 = 924.
platform::PointF Poet::ScreenPosition() const {
    platform::PointF s{x, y};
    if (std::fabs(W) > 0.001f) {
        if (x <= 511.999f)
            s.x = x;
        else if (W - x > 511.999f)
            s.x = 512;
        else
            s.x = 1024 - (W - x);
    }
    if (std::fabs(H) > 0.001f) {
        if (y <= 383.999f)
            s.y = y;
        else if (H - y > 383.999f)
            s.y = 384;
        else
            s.y = 768 - (H - y);
    }
    return s;
}

ScreenRect Poet::HitRect(const Camera& camera) const { return SquareAround(camera.ToScreen({x, y}), 21); }

// Smaller than HitRect, so items are caught from farther away than enemies can hurt.
ScreenRect Poet::BodyRect(const Camera& camera) const { return SquareAround(camera.ToScreen({x, y}), 12); }

void Poet::Draw(Texture& sheet, Sprite& sprite, FadeLevel fade, int cell, const Camera& camera) const {
    constexpr platform::Argb kWhite = 0xFFFFFFFFu;
    const platform::Argb faded = fade ? GreyArgb(255, *fade) : kWhite;
    platform::Argb colour = kWhite;
    float rotation = 0;
    switch (state) {
        case PoetState::Collecting:
            // White and tint alternate every four counts; red starts low, 4 at count 4, and grows
            // to 255 the longer collecting lasts.
            if ((stateCounter / 4) % 2 != 0) colour = MakeArgb(255, std::min(stateCounter, 255), 150, 150);
            break;
        case PoetState::Falling:
            cell = 32 + 8 * ((stateCounter / 2) % 4);
            colour = faded;
            break;
        case PoetState::Down:
            cell = 40;
            rotation = 4.712389f;
            colour = faded;
            break;
        case PoetState::Cleared: {
            // Loses one step per update and is fully transparent from count 255 on.
            const int alpha = stateCounter < 255 ? 255 - stateCounter : 0;
            colour = (faded & 0x00FFFFFFu) | (static_cast<platform::Argb>(alpha) << 24);
            break;
        }
        default:
            break;
    }
    // Flickers after a hit: two counts shown, two skipped.
    if ((state == PoetState::Knockback || state == PoetState::Invincible) && (stateCounter / 2) % 2 != 0) return;

    sheet.cell = cell;
    sprite.rotation = rotation;
    sprite.scaleX = sprite.scaleY = 1.0f;
    if (state == PoetState::Collecting && (trailX != x || trailY != y)) {
        sprite.SetPosition(camera.ToScreen({trailX, trailY}));
        sprite.Draw(sheet, (faded & 0x00FFFFFFu) | 0x80000000u);
    }
    const platform::PointF at = ScreenPosition();
    if (state == PoetState::Normal && barrier > 0 && (stateCounter / 2) % 2 == 0 && !fade) {
        // The glow weakens with the barrier: 10 gives 100 + 155 = 255, and 4 gives 100 + 62 = 162.
        const int alpha = std::min(100 - static_cast<int>(std::trunc(-15.5f * static_cast<float>(barrier))), 255);
        sprite.scaleX = sprite.scaleY = 1.3f;
        sprite.SetPosition(at);
        sprite.Draw(sheet, MakeArgb(alpha, 0, 255, 255));
        sprite.scaleX = sprite.scaleY = 1.0f;
    }
    sprite.SetPosition(at);
    sprite.Draw(sheet, colour);
    // The sprite belongs to the caller, so the rotation used for Down must not stay in it.
    sprite.rotation = 0;
}
