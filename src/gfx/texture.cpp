#include "gfx/texture.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gfx/graphics_device.h"
#include "platform/files.h"
#include "platform/image_codec.h"

int InvertBytes(std::uint8_t* buffer, int length) {
    if (length <= 0) return 0;
    for (int i = 0; i < length; ++i) buffer[i] = static_cast<std::uint8_t>(~buffer[i]);
    return length;
}

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

bool ReadWhole(const platform::Platform& platform, const char* path, std::vector<std::uint8_t>& out) {
    std::string resolved = path;
    if (platform.files) resolved = platform.files->ResolveCase(path);
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(resolved.c_str(), "rb"));
    if (!file) return false;
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return false;
    const long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return false;
    out.resize(static_cast<std::size_t>(size));
    return size == 0 || std::fread(out.data(), 1, out.size(), file.get()) == out.size();
}

void ApplyColorKey(platform::Image& image, std::uint32_t key) {
    if (key == 0) return;
    const std::uint8_t a = key >> 24, r = key >> 16, g = key >> 8, b = key;
    std::uint8_t* p = image.rgba.data();
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        if (p[i] == r && p[i + 1] == g && p[i + 2] == b && p[i + 3] == a)
            p[i] = p[i + 1] = p[i + 2] = p[i + 3] = 0;
}

}  // namespace

Texture::Texture(GraphicsDevice& device) : device_(device) {}

Texture::~Texture() { Release(); }

void Texture::Release() {
    if (id_ != 0 && device_.Renderer()) device_.Renderer()->DestroyTexture(id_);
    id_ = 0;
    loaded = false;
}

Result Texture::LoadSpp(const char* path, int cellW, int cellH, int rowCount, int columnCount,
                        std::uint32_t colorKey) {
    Release();
    const platform::Platform& platform = device_.Platform();
    std::vector<std::uint8_t> bytes;
    if (!path || !ReadWhole(platform, path, bytes)) return kFail;
    InvertBytes(bytes.data(), static_cast<int>(bytes.size()));

    platform::Image image;
    std::string error;
    if (!platform.images || bytes.empty() ||
        !platform.images->Decode(bytes.data(), bytes.size(), image, error))
        return kInvalidData;
    if (cellW <= 0) cellW = image.width;
    if (cellH <= 0) cellH = image.height;

    ApplyColorKey(image, colorKey);
    platform::Renderer* renderer = device_.Renderer();
    const platform::TextureId id =
        renderer ? renderer->CreateTexture(image.width, image.height, image.rgba.data()) : 0;
    if (id == 0) return kFail;

    id_ = id;
    width_ = image.width;
    height_ = image.height;
    cellWidth = cellW;
    cellHeight = cellH;
    rows = rowCount;
    columns = columnCount;
    loaded = true;
    return kOk;
}
