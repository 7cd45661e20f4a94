/*
 * Loads a picture into the renderer and keeps only its id, its sizes and what is needed to load it
 * again. LoadSpp takes the picture from the device's prefetched ones or decodes the file, then
 * hands it to Adopt, which replaces the old texture. After a reset, OnResetDevice repeats the load
 * with the remembered path, grid and key.
 */
#include "gfx/texture.h"

#include <utility>

#include "gfx/graphics_device.h"

Texture::Texture(GraphicsDevice& device) : device_(device) { device_.RegisterTexture(this); }

Texture::~Texture() {
    Release();
    device_.UnregisterTexture(this);
}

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
    const Result result = Adopt(std::move(picture), cellW, cellH, rowCount, columnCount);
    // Remembered only after Adopt, which clears path_.
    if (path && Succeeded(result)) {
        path_ = path;
        colorKey_ = colorKey;
    }
    return result;
}

Result Texture::Adopt(DecodedPicture&& picture, int cellW, int cellH, int rowCount, int columnCount) {
    // The old texture goes first, so a failed load leaves this one empty rather than showing the
    // former picture.
    Release();
    path_.clear();
    if (Failed(picture.result)) return picture.result;
    const int width = picture.image.width, height = picture.image.height;
    if (cellW <= 0) cellW = width;
    if (cellH <= 0) cellH = height;
    platform::Renderer* renderer = device_.Renderer();
    // The renderer takes the pixels over: no copy stays here.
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

void Texture::OnResetDevice() {
    platform::Renderer* renderer = device_.Renderer();
    if (!loaded || !renderer || renderer->HoldsTexture(id_)) return;
    // The renderer no longer holds this id, so it is dropped without being destroyed.
    id_ = 0;
    loaded = false;
    if (path_.empty()) return;
    // Moved to a local because Adopt clears path_ while LoadSpp is still using the name.
    const std::string path = std::move(path_);
    LoadSpp(path.c_str(), cellWidth, cellHeight, rows, columns, colorKey_);
}
