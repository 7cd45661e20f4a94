/*
 * Writes the state of a stage as JSON fields for one replay line. DescribeStage appends to a
 * single string in a fixed order: area, pause, poet, progress, enemies, then object counts. The
 * result opens with a comma and has no outer braces, so it must follow an earlier field in an
 * object that the caller opens and closes.
 */
#include "stage/stage_describe.h"

#include <cstdio>

#include "stage/stage_scene.h"

namespace {

// Rounds to two decimals, so 1.239 becomes 1.24 and smaller differences do not show in the line.
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

const char* Bool(bool b) { return b ? "true" : "false"; }

}  // namespace

std::string DescribeStage(const StageScene& stage) {
    const Poet& poet = stage.poet;
    std::string s = ",\"area\":" + std::to_string(stage.Area());
    // Only while paused, so the lines of a game that never pauses stay as they were.
    if (stage.Paused()) s += ",\"pause\":true,\"pauseRow\":" + std::to_string(stage.PauseRow());
    s += ",\"poet\":{\"x\":" + Number(poet.x) + ",\"y\":" + Number(poet.y) + ",\"vx\":" + Number(poet.vx) +
         ",\"vy\":" + Number(poet.vy) + ",\"state\":" + std::to_string(static_cast<int>(poet.state)) +
         ",\"facing\":" + std::to_string(poet.facing) + ",\"vitality\":" + std::to_string(poet.vitality) +
         ",\"stars\":" + std::to_string(poet.stars) + ",\"barrier\":" + std::to_string(poet.barrier) + "}";
    s += ",\"killCount\":" + std::to_string(stage.enemyField.killCount);
    s += ",\"required\":" + std::to_string(stage.required);
    s += ",\"chargeStars\":" + std::to_string(stage.starField.chargeStars);
    s += std::string(",\"gateOpen\":") + Bool(stage.gate.IsOpen());
    s += std::string(",\"bossTint\":") + Bool(stage.bossTint);
    s += ",\"enemies\":[";
    // Tracks the first enemy written, not the first in the list: if entry 0 is dead, entry 1 still
    // goes out without a leading comma.
    bool first = true;
    for (const auto& enemy : stage.enemyField.enemies) {
        if (!enemy->IsAlive()) continue;
        s += first ? "" : ",";
        first = false;
        s += "{\"kind\":" + std::to_string(static_cast<int>(enemy->Kind())) + ",\"x\":" + Number(enemy->x) + ",\"y\":" + Number(enemy->y) +
             ",\"state\":" + std::to_string(enemy->ShownState()) + ",\"hp\":" + std::to_string(enemy->hitPoints) +
             ",\"boss\":" + Bool(enemy->bossMark) + "}";
    }
    s += "]";
    // These counts are whole list sizes, with no IsAlive test like the one above.
    s += ",\"shots\":" + std::to_string(stage.enemyField.shots.size());
    s += ",\"notes\":" + std::to_string(stage.noteField.notes.size());
    s += ",\"fieldStars\":" + std::to_string(stage.starField.stars.size());
    s += ",\"items\":" + std::to_string(stage.itemField.items.size());
    return s;
}
