#pragma once
#include "canvas.h"

namespace assetgen {

// The studio emblem shown before the title, on the white key.
void DrawStudioLogo(Canvas& canvas);
// The title picture: a starry night over the storybook town, with the poet.
void DrawTitle(Canvas& canvas);

}  // namespace assetgen
