#pragma once

// What an item gives the poet. The value is also the item's cell on the item sheet and the
// even or odd draw that dropped it.
enum class ItemKind : int { Barrier = 0, Vitality = 1 };
