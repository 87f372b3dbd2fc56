/*
 * Packs pictures into one RGBA atlas and carries it to and from a PNG with a JSON table of places.
 * In memory the bottom row comes first, while the PNG is written top row first, so Save and Load
 * each flip the rows and the places hold unchanged on both sides. Load checks the table against
 * the decoded picture before it accepts any place.
 */
#include "engine/sprites/SpriteSheet.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace Engine {

namespace {

constexpr int MaxAtlasWidth = 4096;

// Transparent texels take the colour of their drawn neighbours (alpha stays 0): filtering at a sprite's
// edge then blends towards the sprite's own colour instead of a dark fringe.
void BleedColour(std::vector<std::uint8_t>& pixels, int width, int height, int passes) {
    std::vector<bool> coloured(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < coloured.size(); ++i) {
        // Any alpha above 0 counts as drawn, so the colours of half-transparent edge texels are
        // kept and also spread.
        coloured[i] = pixels[i * 4 + 3] > 0;
    }
    for (int pass = 0; pass < passes; ++pass) {
        // Marks made in this pass go to a copy, so colour moves exactly one texel per pass and
        // does not run along the scan direction.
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
                        // The plain average of the coloured neighbours: reds of 200 and 100 give
                        // 150. Alpha, the fourth byte, is not touched.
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

// stb_image allocates the pixels itself, so they have to go back through its own free function,
// not through delete.
struct StbiDeleter {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

} // namespace

// Lays the pictures out on shelves, left to right, each shelf on top of the one before. All places
// are fixed first, because the atlas height, and with it the pixel buffer, is known only after the
// last picture.
SpriteSheet SpriteSheet::Pack(std::vector<Picture> pictures) {
    SpriteSheet sheet;
    if (pictures.empty()) {
        return sheet;
    }
    // Tallest first, so the first picture of a shelf sets its height and little is wasted above
    // the others. The stable sort keeps pictures of equal height in the order given, so the same
    // input gives the same layout.
    std::stable_sort(pictures.begin(), pictures.end(),
                     [](const Picture& a, const Picture& b) { return a.image.height > b.image.height; });
    // A power-of-two width near the square root of the area.
    std::size_t area = 0;
    int widest = 0;
    for (const Picture& picture : pictures) {
        // A cell is the picture with Padding on both sides, which keeps neighbouring sprites apart
        // when the atlas is filtered.
        const int cellWidth = picture.image.width + 2 * Padding;
        area += static_cast<std::size_t>(cellWidth) *
                static_cast<std::size_t>(picture.image.height + 2 * Padding);
        widest = std::max(widest, cellWidth);
    }
    int width = 64;
    // Doubles until the widest cell fits and a square of this width would hold the area: for an
    // area of 300000, 512 is too small (262144), so the width becomes 1024. The cap limits the
    // width alone; the height grows as needed.
    while (width < MaxAtlasWidth && (width < widest || static_cast<std::size_t>(width) * width < area)) {
        width *= 2;
    }
    int shelfY = 0;
    int shelfHeight = 0;
    int x = 0;
    for (const Picture& picture : pictures) {
        const int cellWidth = picture.image.width + 2 * Padding;
        // With a width of 256 and cells of 100, the third cell would end at 300, so it opens a new
        // shelf above the current one.
        if (x + cellWidth > width) {
            shelfY += shelfHeight;
            shelfHeight = 0;
            x = 0;
        }
        sheet._places[picture.name] = {x + Padding, shelfY + Padding, picture.image.width,
                                       picture.image.height};
        x += cellWidth;
        shelfHeight = std::max(shelfHeight, picture.image.height + 2 * Padding);
    }
    sheet._width = width;
    // The last shelf is still open here, so its height is added. The sum is not rounded up to a
    // power of two.
    sheet._height = shelfY + shelfHeight;
    sheet._pixels.assign(static_cast<std::size_t>(sheet._width) * static_cast<std::size_t>(sheet._height) * 4,
                         0);

    for (const Picture& picture : pictures) {
        const RgbaImage& image = picture.image;
        const Place& place = sheet._places[picture.name];
        const auto rowBytes = static_cast<std::ptrdiff_t>(image.width) * 4;
        // For a picture 3 rows high placed at y 10, row 0 lands in atlas row 12 and row 2 in row
        // 10.
        for (int row = 0; row < image.height; ++row) {
            // The picture's top row goes highest: the atlas keeps its bottom row first.
            const auto from = image.pixels.begin() + static_cast<std::ptrdiff_t>(row) * rowBytes;
            const auto to =
                sheet._pixels.begin() +
                (static_cast<std::ptrdiff_t>(place.y + image.height - 1 - row) * sheet._width + place.x) * 4;
            std::copy(from, from + rowBytes, to);
        }
    }
    // One pass per texel of padding, so the colour of a sprite drawn up to its edge fills the
    // padding around it.
    BleedColour(sheet._pixels, sheet._width, sheet._height, Padding);
    return sheet;
}

tl::expected<void, std::string> SpriteSheet::Save(const std::filesystem::path& png,
                                                  const std::filesystem::path& json) const {
    // Written top row first, as a PNG is viewed.
    const int stride = _width * 4;
    // Starts at the last row in memory, which is the top one, and the negative stride walks down
    // to row 0.
    const std::uint8_t* lastRow = _pixels.data() + static_cast<std::ptrdiff_t>(_height - 1) * stride;
    if (stbi_write_png(png.c_str(), _width, _height, 4, lastRow, -stride) == 0) {
        return tl::make_unexpected("cannot write " + png.string());
    }
    nlohmann::json places = nlohmann::json::object();
    for (const auto& [name, place] : _places) {
        // y still counts from the bottom of the atlas, unlike the rows of the PNG beside it; a
        // tool reading this table has to allow for that.
        places[name] = {place.x, place.y, place.width, place.height};
    }
    std::ofstream out(json, std::ios::trunc);
    out << nlohmann::json{{"width", _width}, {"height", _height}, {"sprites", places}}.dump(1) << '\n';
    // The flush brings out errors of buffered writes, and also reports a file that could not be
    // opened.
    if (!out.flush()) {
        return tl::make_unexpected("cannot write " + json.string());
    }
    return {};
}

tl::expected<SpriteSheet, std::string> SpriteSheet::Load(const std::filesystem::path& png,
                                                         const std::filesystem::path& json) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the stride below is right for PNGs
    // without alpha too.
    const std::unique_ptr<stbi_uc, StbiDeleter> pixels(stbi_load(png.c_str(), &width, &height, &channels, 4));
    if (!pixels) {
        return tl::make_unexpected(png.string() + ": " + stbi_failure_reason());
    }
    SpriteSheet sheet;
    sheet._width = width;
    sheet._height = height;
    const auto stride = static_cast<std::size_t>(width) * 4;
    sheet._pixels.resize(stride * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        // Undoes the flip made by Save: with 3 rows, file row 2 becomes row 0.
        std::copy_n(pixels.get() + stride * static_cast<std::size_t>(height - 1 - row), stride,
                    sheet._pixels.begin() +
                        static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(row)));
    }
    std::ifstream in(json);
    // Without exceptions, a missing or malformed file gives a discarded value, tested next.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    // The sizes must equal those of the decoded PNG, so a table made for an atlas of another size
    // is refused. contains() comes before the lookup because operator[] on a const object requires
    // the key to exist.
    if (document.is_discarded() || document.value("width", 0) != width ||
        document.value("height", 0) != height || !document.contains("sprites") ||
        !document["sprites"].is_object()) {
        return tl::make_unexpected(json.string() + ": not the table of " + png.filename().string());
    }
    for (const auto& [name, place] : document["sprites"].items()) {
        if (!place.is_array() || place.size() != 4 ||
            !std::all_of(place.begin(), place.end(), [](const auto& v) { return v.is_number_integer(); })) {
            return tl::make_unexpected(json.string() + ": the place of " + name + " is not four numbers");
        }
        const Place at{place[0].get<int>(), place[1].get<int>(), place[2].get<int>(), place[3].get<int>()};
        // A place may touch the edge: x 60 with width 4 fits a width of 64. Empty places are
        // refused; SpriteAtlas divides by the height to get the aspect.
        if (at.x < 0 || at.y < 0 || at.width <= 0 || at.height <= 0 || at.x + at.width > width ||
            at.y + at.height > height) {
            return tl::make_unexpected(json.string() + ": " + name + " lies outside the picture");
        }
        sheet._places[name] = at;
    }
    return sheet;
}

} // namespace Engine
