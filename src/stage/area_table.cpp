#include "stage/area_table.h"

#include "app/sound_ids.h"

namespace {

using P = SpawnPlace;

// clang-format off
constexpr AreaRow kAreas[kAreaCount] = {
    {"M_2", 1024, 50, 5, kBgmMerryGoRound,
     {{P::Top, 0, 200, {0, 1}, 2}, {P::Bottom, 0, 200, {0, 1}, 2}, {P::Left, 0, 200, {0, 1}, 2}, {P::Right, 0, 200, {0, 1}, 2}}, 4},
    {"M_3", 1024, 50, 6, kBgmAnt,
     {{P::Top, 0, 200, {2, 1, 1}, 3}, {P::Bottom, 0, 200, {2, 1, 1}, 3}, {P::Left, 0, 200, {2, 1, 1}, 3}, {P::Right, 0, 200, {2, 1, 1}, 3}}, 4},
    {"M_4", 1400, 50, 7, kBgmRain,
     {{P::Top, 0, 200, {3, 2, 2}, 3}, {P::Bottom, 0, 200, {3, 2, 2}, 3}, {P::Left, 0, 200, {3, 2, 2}, 3}, {P::Right, 0, 200, {3, 2, 2}, 3}}, 4},
    {"M_5", 1600, 50, 8, kBgmSpace,
     {{P::Top, 0, 500, {4}, 1}, {P::Bottom, 0, 200, {3}, 1}, {P::Left, 0, 500, {4}, 1}, {P::Right, 0, 200, {3}, 1}}, 4},
    {"M_6", 1800, 100, 9, kBgmNoTime,
     {{P::Top, 0, 50, {2, 3}, 2}, {P::Bottom, 0, 50, {2, 3}, 2}, {P::Left, 0, 400, {4}, 1}, {P::Right, 0, 400, {4}, 1}}, 4},
    {"M_7", 2048, 500, 14, kBgmRegend,
     {{P::TopColumn, 0, 150, {0, 1, 3}, 3}, {P::BottomColumn, 0, 200, {2, 4}, 2},
      {P::TopColumn, 1, 150, {0, 1, 3}, 3}, {P::BottomColumn, 1, 200, {2, 4}, 2},
      {P::TopColumn, 2, 150, {0, 1, 3}, 3}, {P::BottomColumn, 2, 200, {2, 4}, 2},
      {P::TopColumn, 3, 150, {0, 1, 3}, 3}, {P::BottomColumn, 3, 200, {2, 4}, 2}}, 8},
};
// clang-format on

}  // namespace

const AreaRow* FindArea(int area) {
    if (area < 1 || area > kAreaCount) return nullptr;
    return &kAreas[area - 1];
}

platform::PointF SpawnPosition(const SpawnPointRow& row, float size) {
    const float columnX = 30.0f + static_cast<float>(row.column) * (size - 60.0f) / 3.0f;
    switch (row.place) {
        case P::Top: return {size / 2, 30};
        case P::Bottom: return {size / 2, size - 30};
        case P::Left: return {30, size / 2};
        case P::Right: return {size - 30, size / 2};
        case P::TopColumn: return {columnX, 30};
        case P::BottomColumn: return {columnX, size - 30};
    }
    return {size / 2, size / 2};
}
