#include "stage_pilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "stage/stage_phase.h"

namespace {

constexpr float kDiagonal = 0.70710678f;
// Unit vectors of the eight facings, screen y downward.
constexpr float kFacingX[8] = {-1, 1, 0, 0, -kDiagonal, -kDiagonal, kDiagonal, kDiagonal};
constexpr float kFacingY[8] = {0, 0, -1, 1, -kDiagonal, kDiagonal, -kDiagonal, kDiagonal};

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Buttons that change the poet's velocity toward (wantX, wantY).
void Steer(float wantX, float wantY, const StageView& v, PilotButtons& b) {
    constexpr float kDeadZone = 0.3f;
    const float dvx = wantX - v.poetVx;
    const float dvy = wantY - v.poetVy;
    b.left = dvx < -kDeadZone;
    b.right = dvx > kDeadZone;
    b.up = dvy < -kDeadZone;
    b.down = dvy > kDeadZone;
}

// A velocity toward a point that slows down on arrival, at most top speed on each axis.
void Approach(float tx, float ty, const StageView& v, float& wantX, float& wantY) {
    constexpr float kGain = 0.12f;
    constexpr float kTopSpeed = 3.0f;
    wantX = std::clamp((tx - v.poetX) * kGain, -kTopSpeed, kTopSpeed);
    wantY = std::clamp((ty - v.poetY) * kGain, -kTopSpeed, kTopSpeed);
}

}  // namespace

int NearestFacing(float dx, float dy) {
    int best = 0;
    float bestDot = -std::numeric_limits<float>::infinity();
    for (int f = 0; f < 8; ++f) {
        const float dot = dx * kFacingX[f] + dy * kFacingY[f];
        if (dot > bestDot) {
            bestDot = dot;
            best = f;
        }
    }
    return best;
}

void HoldFacing(int facing, PilotButtons& b) {
    b.up = b.down = b.left = b.right = false;
    switch (facing) {
        case 0: b.left = true; break;
        case 1: b.right = true; break;
        case 2: b.up = true; break;
        case 3: b.down = true; break;
        case 4: b.up = b.left = true; break;
        case 5: b.down = b.left = true; break;
        case 6: b.up = b.right = true; break;
        default: b.down = b.right = true; break;
    }
}

PilotButtons StagePilot::Next(const StageView& v) {
    PilotButtons b;
    if (v.phase == StagePhase::ClearResult || v.phase == StagePhase::Down) {
        // A result waits for a button; a fresh press each time, since holding is not asked for.
        b.ok = !confirmedLast_;
        confirmedLast_ = b.ok;
        performedLast_ = false;
        return b;
    }
    confirmedLast_ = false;
    const bool steering = v.poetState == PoetState::Normal || v.poetState == PoetState::Collecting ||
                          v.poetState == PoetState::Invincible || v.poetState == PoetState::Knockback;
    if (v.phase != StagePhase::Play || !steering) {
        performedLast_ = false;
        return b;
    }

    // Push away from whatever is too close, harder the closer it is.
    float pushX = 0, pushY = 0;
    const auto repel = [&](const StageView::Thing& t, float comfort) {
        const float dx = v.poetX - t.x, dy = v.poetY - t.y;
        const float d = Length(dx, dy);
        if (d >= comfort) return;
        const float weight = (comfort - d) / comfort;
        if (d < 0.001f) {
            pushY -= weight;
            return;
        }
        pushX += dx / d * weight;
        pushY += dy / d * weight;
    };
    for (const auto& e : v.enemies) repel(e, kEnemyComfort);
    for (const auto& s : v.shots) repel(s, kShotComfort);
    const bool threatened = Length(pushX, pushY) > 0.05f;

    // The creature nearest the poet is the one to play at.
    const StageView::Thing* target = nullptr;
    float targetDistance = std::numeric_limits<float>::infinity();
    for (const auto& e : v.enemies) {
        const float d = Length(e.x - v.poetX, e.y - v.poetY);
        if (d < targetDistance) {
            targetDistance = d;
            target = &e;
        }
    }

    float wantX = 0, wantY = 0;
    if (v.gateOpen) {
        Approach(v.gateX, v.gateY, v, wantX, wantY);
    } else if (target) {
        // The nearest stand-off point on one of the eight lines through the creature, inside the stage.
        constexpr float kMargin = 40.0f;
        float bestX = target->x, bestY = target->y, best = std::numeric_limits<float>::infinity();
        for (int f = 0; f < 8; ++f) {
            const float sx = target->x - kFacingX[f] * kStandOff;
            const float sy = target->y - kFacingY[f] * kStandOff;
            if (sx < kMargin || sy < kMargin || sx > v.width - kMargin || sy > v.height - kMargin) continue;
            const float d = Length(sx - v.poetX, sy - v.poetY);
            if (d < best) {
                best = d;
                bestX = sx;
                bestY = sy;
            }
        }
        Approach(bestX, bestY, v, wantX, wantY);
    } else {
        // Nothing on the radar yet: wait in the middle, where creatures come from every side.
        Approach(v.width / 2, v.height / 2, v, wantX, wantY);
    }
    constexpr float kFleeSpeed = 6.0f;
    wantX += pushX * kFleeSpeed;
    wantY += pushY * kFleeSpeed;
    Steer(wantX, wantY, v, b);

    // Play at the target when it lies on a facing within reach: turn to it in the same frame.
    bool played = false;
    if (target && !performedLast_ && v.poetState != PoetState::Collecting) {
        const float dx = target->x - v.poetX, dy = target->y - v.poetY;
        const int f = NearestFacing(dx, dy);
        const float along = dx * kFacingX[f] + dy * kFacingY[f];
        const float across = std::fabs(dx * kFacingY[f] - dy * kFacingX[f]);
        if (along <= kReach && across <= kAimTolerance) {
            HoldFacing(f, b);
            b.perform = true;
            played = true;
        }
    }
    performedLast_ = played;

    // Stars lying near with nothing to fear: draw them in (notes vanish meanwhile, so not when playing).
    if (!played && !threatened && !v.gateOpen && (!target || targetDistance > kReach)) {
        for (const auto& s : v.stars)
            if (Length(s.x - v.poetX, s.y - v.poetY) < kStarReach) b.collect = true;
    }
    return b;
}
