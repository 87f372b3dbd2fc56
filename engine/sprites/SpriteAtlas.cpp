#include "engine/sprites/SpriteAtlas.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/sprites/SvgRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <system_error>

namespace Engine {

namespace {

constexpr int MaxAtlasWidth = 4096;

struct Placed {
    std::string name;
    RgbaImage image;
    int x = 0; // of the sprite itself, inside its padded cell
    int y = 0;
};

std::vector<std::filesystem::path> SvgFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".svg") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Transparent texels take the colour of their drawn neighbours (alpha stays 0): filtering at a sprite's
// edge then blends towards the sprite's own colour instead of a dark fringe.
void BleedColour(std::vector<std::uint8_t>& pixels, int width, int height, int passes) {
    std::vector<bool> coloured(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < coloured.size(); ++i) {
        coloured[i] = pixels[i * 4 + 3] > 0;
    }
    for (int pass = 0; pass < passes; ++pass) {
        std::vector<bool> next = coloured;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::size_t index = static_cast<std::size_t>(y) * width + x;
                if (coloured[index]) {
                    continue;
                }
                int sum[3] = {0, 0, 0};
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
                            continue;
                        }
                        const std::size_t neighbour = static_cast<std::size_t>(ny) * width + nx;
                        if (coloured[neighbour]) {
                            for (int c = 0; c < 3; ++c) {
                                sum[c] += pixels[neighbour * 4 + static_cast<std::size_t>(c)];
                            }
                            ++count;
                        }
                    }
                }
                if (count > 0) {
                    for (int c = 0; c < 3; ++c) {
                        pixels[index * 4 + static_cast<std::size_t>(c)] =
                            static_cast<std::uint8_t>(sum[c] / count);
                    }
                    next[index] = true;
                }
            }
        }
        coloured = std::move(next);
    }
}

} // namespace

SpriteAtlas& SpriteAtlas::Instance() {
    static SpriteAtlas atlas;
    if (App::TryCurrent() != nullptr) {
        const std::filesystem::path& root = ResourceStore::Current().Root();
        if (!atlas._built || root != atlas._root) {
            atlas.Build(root);
        }
    }
    return atlas;
}

const SpriteInfo* SpriteAtlas::Find(std::string_view name) const {
    const auto found = _sprites.find(name);
    return found == _sprites.end() ? nullptr : &found->second;
}

void SpriteAtlas::Build(const std::filesystem::path& root) {
    _root = root;
    _built = true;
    _sprites.clear();
    ++_version;

    const std::filesystem::path folder = root / "UI" / "Sprites";
    std::vector<Placed> placed;
    for (const std::filesystem::path& file : SvgFiles(folder)) {
        auto image = SvgRasterizer::Rasterize(file, SpriteSize);
        if (!image) {
            Debug::LogError("Sprite cannot be drawn: " + file.string() + ": " + image.error());
            continue;
        }
        placed.push_back({file.stem().string(), std::move(*image)});
    }
    if (placed.empty()) {
        if (!std::filesystem::is_directory(folder)) {
            Debug::LogWarning("No sprites: " + folder.string() + " is missing");
        }
        // One transparent texel, so that a renderer always has something to upload.
        _width = 1;
        _height = 1;
        _pixels.assign(4, 0);
        return;
    }

    // Shelf packing, tallest first, into a power-of-two width near the square root of the area.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.image.height > b.image.height; });
    std::size_t area = 0;
    int widest = 0;
    for (const Placed& sprite : placed) {
        const int cellWidth = sprite.image.width + 2 * Padding;
        area +=
            static_cast<std::size_t>(cellWidth) * static_cast<std::size_t>(sprite.image.height + 2 * Padding);
        widest = std::max(widest, cellWidth);
    }
    int width = 64;
    while (width < MaxAtlasWidth && (width < widest || static_cast<std::size_t>(width) * width < area)) {
        width *= 2;
    }
    int shelfY = 0;
    int shelfHeight = 0;
    int x = 0;
    for (Placed& sprite : placed) {
        const int cellWidth = sprite.image.width + 2 * Padding;
        if (x + cellWidth > width) {
            shelfY += shelfHeight;
            shelfHeight = 0;
            x = 0;
        }
        sprite.x = x + Padding;
        sprite.y = shelfY + Padding;
        x += cellWidth;
        shelfHeight = std::max(shelfHeight, sprite.image.height + 2 * Padding);
    }
    _width = width;
    _height = shelfY + shelfHeight;
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0);

    for (const Placed& sprite : placed) {
        const RgbaImage& image = sprite.image;
        const auto rowBytes = static_cast<std::ptrdiff_t>(image.width) * 4;
        for (int row = 0; row < image.height; ++row) {
            // The picture's top row goes highest: the atlas keeps its bottom row first.
            const auto from = image.pixels.begin() + static_cast<std::ptrdiff_t>(row) * rowBytes;
            const auto to =
                _pixels.begin() +
                (static_cast<std::ptrdiff_t>(sprite.y + image.height - 1 - row) * _width + sprite.x) * 4;
            std::copy(from, from + rowBytes, to);
        }
        const auto w = static_cast<float>(_width);
        const auto h = static_cast<float>(_height);
        _sprites[sprite.name] = {{static_cast<float>(sprite.x) / w, static_cast<float>(sprite.y) / h,
                                  static_cast<float>(image.width) / w, static_cast<float>(image.height) / h},
                                 static_cast<float>(image.width) / static_cast<float>(image.height)};
    }
    BleedColour(_pixels, _width, _height, Padding);
}

} // namespace Engine
