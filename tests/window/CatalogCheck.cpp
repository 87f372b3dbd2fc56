// catalog_check SHEET.png CELLS.txt: every item kind of a catalog sheet is drawn, and no two kinds look the
// same even without colour: their silhouettes differ, or their shading does. CELLS.txt holds the demo's
// "cell KEY X Y HALF" lines (screen pixels from the bottom left). Exit 0 when all is well, 1 with the pairs
// that look alike.
#define STB_IMAGE_IMPLEMENTATION
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stb/stb_image.h>
#include <string>
#include <vector>

namespace {

constexpr int Grid = 24;

struct Cell {
    std::string key;
    float x = 0;
    float y = 0;
    float half = 0;
    std::array<float, Grid * Grid> shape{}; // how much of each grid square the kind covers
    std::array<float, Grid * Grid> shade{}; // its mean grey there (0 where it covers nothing)
    float area = 0;
};

struct Image {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, &stbi_image_free};
    [[nodiscard]] const unsigned char* At(int x, int row) const {
        return pixels.get() + 3 * (row * width + x);
    }
};

float Grey(const unsigned char* p) {
    return (0.299F * p[0] + 0.587F * p[1] + 0.114F * p[2]) / 255.0F;
}

// The floor behind a kind is the commonest colour on the border of its cell.
std::array<int, 3> Background(const Image& image, int x0, int y0, int size) {
    std::vector<std::array<int, 3>> border;
    for (int i = 0; i < size; ++i) {
        for (const auto& [x, y] :
             {std::pair{x0 + i, y0}, {x0 + i, y0 + size - 1}, {x0, y0 + i}, {x0 + size - 1, y0 + i}}) {
            const unsigned char* p =
                image.At(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
            border.push_back({p[0] / 8, p[1] / 8, p[2] / 8});
        }
    }
    std::sort(border.begin(), border.end());
    std::array<int, 3> best = border.front();
    std::size_t bestRun = 0;
    for (std::size_t i = 0; i < border.size();) {
        std::size_t j = i;
        while (j < border.size() && border[j] == border[i]) {
            ++j;
        }
        if (j - i > bestRun) {
            bestRun = j - i;
            best = border[i];
        }
        i = j;
    }
    return {best[0] * 8 + 4, best[1] * 8 + 4, best[2] * 8 + 4};
}

void Measure(const Image& image, Cell& cell) {
    const int size = static_cast<int>(2 * cell.half);
    const int x0 = static_cast<int>(cell.x - cell.half);
    const int y0 = image.height - 1 - static_cast<int>(cell.y + cell.half); // rows count from the top
    const auto floor = Background(image, x0, y0, size);
    std::array<float, Grid * Grid> samples{};
    for (int dy = 0; dy < size; ++dy) {
        for (int dx = 0; dx < size; ++dx) {
            const int x = std::clamp(x0 + dx, 0, image.width - 1);
            const int y = std::clamp(y0 + dy, 0, image.height - 1);
            const unsigned char* p = image.At(x, y);
            const int distance =
                std::abs(p[0] - floor[0]) + std::abs(p[1] - floor[1]) + std::abs(p[2] - floor[2]);
            const int g = (dy * Grid / size) * Grid + dx * Grid / size;
            samples[g] += 1;
            if (distance > 60) {
                cell.shape[g] += 1;
                cell.shade[g] += Grey(p);
            }
        }
    }
    for (int g = 0; g < Grid * Grid; ++g) {
        if (cell.shape[g] > 0) {
            cell.shade[g] /= cell.shape[g];
        }
        cell.shape[g] /= std::max(samples[g], 1.0F);
        cell.area += cell.shape[g];
    }
}

float Overlap(const Cell& a, const Cell& b) {
    float both = 0;
    float either = 0;
    for (int g = 0; g < Grid * Grid; ++g) {
        both += std::min(a.shape[g], b.shape[g]);
        either += std::max(a.shape[g], b.shape[g]);
    }
    return either > 0 ? both / either : 1.0F;
}

float ShadeDifference(const Cell& a, const Cell& b) {
    float sum = 0;
    float weight = 0;
    for (int g = 0; g < Grid * Grid; ++g) {
        const float w = std::min(a.shape[g], b.shape[g]);
        sum += w * std::abs(a.shade[g] - b.shade[g]);
        weight += w;
    }
    return weight > 0 ? sum / weight : 1.0F;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: catalog_check SHEET.png CELLS.txt\n");
        return 2;
    }
    Image image;
    int channels = 0;
    image.pixels.reset(stbi_load(argv[1], &image.width, &image.height, &channels, 3));
    if (!image.pixels) {
        std::fprintf(stderr, "catalog_check: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<Cell> cells;
    std::ifstream list(argv[2]);
    for (std::string line; std::getline(list, line);) {
        std::istringstream words(line);
        std::string tag;
        Cell cell;
        if (words >> tag >> cell.key >> cell.x >> cell.y >> cell.half && tag == "cell") {
            Measure(image, cell);
            cells.push_back(cell);
        }
    }
    int problems = 0;
    for (const Cell& cell : cells) {
        if (cell.area < 0.04F * Grid * Grid) {
            std::printf("%s is hardly drawn (covers %.0f%% of its cell)\n", cell.key.c_str(),
                        100 * cell.area / (Grid * Grid));
            ++problems;
        }
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        for (std::size_t j = i + 1; j < cells.size(); ++j) {
            const float overlap = Overlap(cells[i], cells[j]);
            const float shade = ShadeDifference(cells[i], cells[j]);
            // Alike in outline and in shading: a player who cannot tell the colours apart cannot tell these.
            if (overlap > 0.85F && shade < 0.06F) {
                std::printf("%s and %s look alike (outline overlap %.2f, shade difference %.3f)\n",
                            cells[i].key.c_str(), cells[j].key.c_str(), overlap, shade);
                ++problems;
            }
        }
    }
    std::printf("%zu kinds, %d problems\n", cells.size(), problems);
    return cells.empty() || problems > 0 ? 1 : 0;
}
