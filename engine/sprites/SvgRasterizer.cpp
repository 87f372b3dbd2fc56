/*
 * Turns SVG files into straight-alpha RGBA pictures: librsvg reads and draws the document, Cairo
 * supplies the bitmap, and a last pass rewrites its pixels. RasterizeFolder collects and sorts
 * paths, then puts each through Rasterize, which returns a picture or a text reason. No state is
 * kept between calls, and the library objects sit in unique_ptrs so that early returns release
 * them.
 */
#include "engine/sprites/SvgRasterizer.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <librsvg/rsvg.h>
#include <memory>

namespace Engine {

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so none of these four needs a null
// test.
struct GErrorDeleter {
    void operator()(GError* error) const { g_error_free(error); }
};
struct GObjectDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoDeleter {
    void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};

using ErrorPtr = std::unique_ptr<GError, GErrorDeleter>;

std::string Describe(const ErrorPtr& error) {
    return error ? std::string(error->message) : std::string("unknown error");
}

// The drawing's width over height: from its width and height, else its view box, else square.
double AspectOf(RsvgHandle* handle) {
    double width = 0.0;
    double height = 0.0;
    // The tests above zero keep a degenerate size from dividing by zero or giving an aspect of 0,
    // which Rasterize would divide by.
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && width > 0.0 && height > 0.0) {
        return width / height;
    }
    gboolean hasWidth = FALSE;
    gboolean hasHeight = FALSE;
    gboolean hasViewBox = FALSE;
    RsvgLength lengthW{};
    RsvgLength lengthH{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &lengthW, &hasHeight, &lengthH, &hasViewBox,
                                         &viewBox);
    if (hasViewBox && viewBox.width > 0.0 && viewBox.height > 0.0) {
        return viewBox.width / viewBox.height;
    }
    return 1.0;
}

} // namespace

tl::expected<RgbaImage, std::string> SvgRasterizer::Rasterize(const std::filesystem::path& file,
                                                              int longSide) {
    GError* rawError = nullptr;
    const std::unique_ptr<RsvgHandle, GObjectDeleter> handle(
        rsvg_handle_new_from_file(file.c_str(), &rawError));
    // Owned before the handle is tested, so that the early return frees it after Describe has
    // copied its message.
    ErrorPtr error(rawError);
    if (!handle) {
        return tl::unexpected(Describe(error));
    }
    const double aspect = AspectOf(handle.get());
    RgbaImage image;
    // The longer side gets longSide and the other is rounded: with 256, an aspect of 2 gives 256
    // by 128 and 0.5 gives 128 by 256. A very thin drawing would round to 0, hence the minimum of
    // 1.
    image.width = aspect >= 1.0 ? longSide : std::max(1, static_cast<int>(std::lround(longSide * aspect)));
    image.height = aspect >= 1.0 ? std::max(1, static_cast<int>(std::lround(longSide / aspect))) : longSide;

    const std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
    // Cairo reports failure through the surface's status, not through a null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return tl::unexpected(std::string("no drawing surface"));
    }
    {
        const std::unique_ptr<cairo_t, CairoDeleter> cairo(cairo_create(surface.get()));
        const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(image.width),
                                     static_cast<double>(image.height)};
        // GLib expects an empty error slot on entry.
        rawError = nullptr;
        const gboolean drawn = rsvg_handle_render_document(handle.get(), cairo.get(), &viewport, &rawError);
        error.reset(rawError);
        if (!drawn) {
            return tl::unexpected(Describe(error));
        }
    }
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface.get());

    // Cairo keeps premultiplied alpha in native-endian 0xAARRGGBB words; the atlas wants straight RGBA bytes.
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    // Rows may be padded, so the source advances by stride while the output is packed tightly.
    const int stride = cairo_image_surface_get_stride(surface.get());
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t argb = 0;
            std::memcpy(&argb,
                        data + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 4,
                        sizeof argb);
            const std::uint32_t alpha = argb >> 24;
            // Undoes the premultiplication, rounding to nearest: channel 64 at alpha 128 gives
            // (16320 + 64) / 128 = 128. Alpha 0 would divide by zero and so gives 0; the cap keeps
            // the result within a byte.
            const auto straight = [alpha](std::uint32_t channel) {
                return alpha == 0 ? 0U : std::min(255U, (channel * 255U + alpha / 2U) / alpha);
            };
            std::uint8_t* out = image.pixels.data() +
                                (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x) * 4;
            out[0] = static_cast<std::uint8_t>(straight((argb >> 16) & 0xFFU));
            out[1] = static_cast<std::uint8_t>(straight((argb >> 8) & 0xFFU));
            out[2] = static_cast<std::uint8_t>(straight(argb & 0xFFU));
            out[3] = static_cast<std::uint8_t>(alpha);
        }
    }
    return image;
}

std::vector<SpriteSheet::Picture> SvgRasterizer::RasterizeFolder(
    const std::filesystem::path& folder, int longSide,
    const std::function<void(const std::filesystem::path&, const std::string&)>& failed) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // The match is case-sensitive: "coin.SVG" is passed over.
        if (entry.is_regular_file(error) && entry.path().extension() == ".svg") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    std::vector<SpriteSheet::Picture> pictures;
    for (const std::filesystem::path& file : files) {
        auto image = Rasterize(file, longSide);
        if (!image) {
            // Called without a test, so `failed` must hold a callable whenever a file can fail.
            failed(file, image.error());
            continue;
        }
        pictures.push_back({file.stem().string(), std::move(*image)});
    }
    return pictures;
}

} // namespace Engine
