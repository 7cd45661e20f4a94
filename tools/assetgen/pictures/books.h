#pragma once
#include "canvas.h"

namespace assetgen {

// The painter's nine picture books, 512 x 512 covers on the red key: the repaired cover,
// and the same cover torn, faded and scribbled over.
void DrawBookCover(Canvas& canvas, int book);
void DrawDamagedBookCover(Canvas& canvas, int book);

}  // namespace assetgen
