#include "gfx/texture.h"

#include <utility>

#include "gfx/graphics_device.h"

Texture::Texture(GraphicsDevice& device) : device_(device) {}

Texture::~Texture() { Release(); }

void Texture::Release() {
    if (id_ != 0 && device_.Renderer()) device_.Renderer()->DestroyTexture(id_);
    id_ = 0;
    loaded = false;
}

Result Texture::LoadSpp(const char* path, int cellW, int cellH, int rowCount, int columnCount,
                        std::uint32_t colorKey) {
    DecodedPicture picture;
    if (!path || !device_.TakePrefetched(path, colorKey, picture)) picture = DecodeSpp(device_.Platform(), path, colorKey);
    if (path && Failed(picture.result)) device_.ReportPictureFailure(path, picture);
    return Adopt(std::move(picture), cellW, cellH, rowCount, columnCount);
}

Result Texture::Adopt(DecodedPicture&& picture, int cellW, int cellH, int rowCount, int columnCount) {
    Release();
    if (Failed(picture.result)) return picture.result;
    const int width = picture.image.width, height = picture.image.height;
    if (cellW <= 0) cellW = width;
    if (cellH <= 0) cellH = height;
    platform::Renderer* renderer = device_.Renderer();
    const platform::TextureId id = renderer ? renderer->CreateTexture(std::move(picture.image)) : 0;
    if (id == 0) return kFail;

    id_ = id;
    width_ = width;
    height_ = height;
    cellWidth = cellW;
    cellHeight = cellH;
    rows = rowCount;
    columns = columnCount;
    loaded = true;
    return kOk;
}
