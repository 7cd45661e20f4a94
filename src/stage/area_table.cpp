/*
 * The areas are fixed rows in a constant table, which FindArea looks up by number. A row's spawn
 * points name only a place and, for the last area, a column; SpawnPosition turns these into
 * coordinates once the world's size is known, so the same place works in worlds of different
 * sizes.
 */
#include "stage/area_table.h"

#include "app/sound_ids.h"

namespace {

using P = SpawnPlace;
using K = EnemyKind;

// clang-format off
constexpr AreaRow kAreas[kAreaCount] = {
    {"M_2", 1024, 50, K::Chaser, kBgmMerryGoRound,
     {{P::Top, 0, 200, {K::Wanderer, K::AxisWalker}, 2}, {P::Bottom, 0, 200, {K::Wanderer, K::AxisWalker}, 2}, {P::Left, 0, 200, {K::Wanderer, K::AxisWalker}, 2}, {P::Right, 0, 200, {K::Wanderer, K::AxisWalker}, 2}}, 4},
    {"M_3", 1024, 50, K::Sidestepper, kBgmAnt,
     {{P::Top, 0, 200, {K::Dasher, K::AxisWalker, K::AxisWalker}, 3}, {P::Bottom, 0, 200, {K::Dasher, K::AxisWalker, K::AxisWalker}, 3}, {P::Left, 0, 200, {K::Dasher, K::AxisWalker, K::AxisWalker}, 3}, {P::Right, 0, 200, {K::Dasher, K::AxisWalker, K::AxisWalker}, 3}}, 4},
    {"M_4", 1400, 50, K::Charger, kBgmRain,
     {{P::Top, 0, 200, {K::FanShooter, K::Dasher, K::Dasher}, 3}, {P::Bottom, 0, 200, {K::FanShooter, K::Dasher, K::Dasher}, 3}, {P::Left, 0, 200, {K::FanShooter, K::Dasher, K::Dasher}, 3}, {P::Right, 0, 200, {K::FanShooter, K::Dasher, K::Dasher}, 3}}, 4},
    {"M_5", 1600, 50, K::BorderPatrol, kBgmSpace,
     {{P::Top, 0, 500, {K::Darter}, 1}, {P::Bottom, 0, 200, {K::FanShooter}, 1}, {P::Left, 0, 500, {K::Darter}, 1}, {P::Right, 0, 200, {K::FanShooter}, 1}}, 4},
    {"M_6", 1800, 100, K::CentreSummoner, kBgmNoTime,
     {{P::Top, 0, 50, {K::Dasher, K::FanShooter}, 2}, {P::Bottom, 0, 50, {K::Dasher, K::FanShooter}, 2}, {P::Left, 0, 400, {K::Darter}, 1}, {P::Right, 0, 400, {K::Darter}, 1}}, 4},
    {"M_7", 2048, 500, K::FinalCreature, kBgmRegend,
     {{P::TopColumn, 0, 150, {K::Wanderer, K::AxisWalker, K::FanShooter}, 3}, {P::BottomColumn, 0, 200, {K::Dasher, K::Darter}, 2},
      {P::TopColumn, 1, 150, {K::Wanderer, K::AxisWalker, K::FanShooter}, 3}, {P::BottomColumn, 1, 200, {K::Dasher, K::Darter}, 2},
      {P::TopColumn, 2, 150, {K::Wanderer, K::AxisWalker, K::FanShooter}, 3}, {P::BottomColumn, 2, 200, {K::Dasher, K::Darter}, 2},
      {P::TopColumn, 3, 150, {K::Wanderer, K::AxisWalker, K::FanShooter}, 3}, {P::BottomColumn, 3, 200, {K::Dasher, K::Darter}, 2}}, 8},
};
// clang-format on

}  // namespace

// Areas count from 1 and rows from 0, so area 1 gives the row of M_2 and area 6 that of M_7.
// Numbers outside the range give nullptr, which the caller must check. The row lives as long as
// the program and is not the caller's to free.
const AreaRow* FindArea(int area) {
    if (area < 1 || area > kAreaCount) return nullptr;
    return &kAreas[area - 1];
}

platform::PointF SpawnPosition(const SpawnPointRow& row, float size) {
    // Four columns span the width between margins of 30, with three equal gaps. In the last area,
    // 2048 wide, a gap is 1988 / 3, about 662.7, so the columns stand near 30, 692.7, 1355.3 and
    // 2018. Places on the middle of an edge ignore this value.
    const float columnX = 30.0f + static_cast<float>(row.column) * (size - 60.0f) / 3.0f;
    switch (row.place) {
        case P::Top: return {size / 2, 30};
        case P::Bottom: return {size / 2, size - 30};
        case P::Left: return {30, size / 2};
        case P::Right: return {size - 30, size / 2};
        case P::TopColumn: return {columnX, 30};
        case P::BottomColumn: return {columnX, size - 30};
    }
    // Reached only by a place outside the enum; the middle of the world is the answer then.
    return {size / 2, size / 2};
}
