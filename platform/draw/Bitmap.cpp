// Decoding icon and bitmap data of depth 1, 8 and 24.
#include "platform/draw/Bitmap.h"

namespace plat {

namespace {

// Packed pixel bytes become a surface of opaque pixels plus a mask with one byte per pixel that
// says which are drawn. Bitmap::fromData bounds the size, picks the decoder by depth and assigns
// the result only after everything has succeeded. Each decoder compares the data length with what
// the size demands before it reads pixels, so the loops need no further checks on the data's end;
// surplus bytes are ignored.
constexpr int maxSide = 1 << 14;

int decodeMono(int w, int h, std::span<const std::uint8_t> data, Surface& img,
               std::vector<std::uint8_t>& drawn) {
    std::size_t rowBytes = (std::size_t(w) + 7) / 8;
    if (data.size() < rowBytes * std::size_t(h)) return 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // For x = 10 this reads bit 2 of the row's second byte.
            bool set = (data[std::size_t(y) * rowBytes + std::size_t(x) / 8] >> (x % 8)) & 1;
            drawn[std::size_t(y) * std::size_t(w) + std::size_t(x)] = set;
            img.row(y)[x] = set ? pixelOf(0x000000) : pixelOf(0xFFFFFF);
        }
    return 1;
}

int decodeIndexed(int w, int h, std::span<const std::uint8_t> data, Surface& img) {
    if (data.empty()) return 0;
    std::size_t colours = std::size_t(data[0]) + 1;
    std::size_t pixels = std::size_t(w) * std::size_t(h);
    // Covers the count byte, the table and the indexes together: 2 colours at 4 x 4 need 1 + 6 +
    // 16 = 23 bytes.
    if (data.size() < 1 + 3 * colours + pixels) return 0;
    const std::uint8_t* table = data.data() + 1;
    const std::uint8_t* index = table + 3 * colours;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::size_t i = index[std::size_t(y) * std::size_t(w) + std::size_t(x)];
            // An index past the table is shown black rather than read out of bounds.
            Color c = i < colours ? rgb(table[3 * i], table[3 * i + 1], table[3 * i + 2]) : 0;
            img.row(y)[x] = pixelOf(c);
        }
    return 1;
}

int decodeTrue(int w, int h, std::span<const std::uint8_t> data, Surface& img) {
    std::size_t pixels = std::size_t(w) * std::size_t(h);
    if (data.size() < 3 * pixels) return 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = data.data() + 3 * (std::size_t(y) * std::size_t(w) + x);
            img.row(y)[x] = pixelOf(rgb(p[0], p[1], p[2]));
        }
    return 1;
}

} // namespace

int Bitmap::fromData(int depth, int width, int height, std::span<const std::uint8_t> data,
                     bool transparent, Bitmap& out) {
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) return 0;
    Surface img(width, height);
    std::vector<std::uint8_t> drawn(std::size_t(width) * std::size_t(height), 1);
    // Stays 0 for a depth without a decoder, which is then refused like short data.
    int ok = 0;
    if (depth == 1) ok = decodeMono(width, height, data, img, drawn);
    if (depth == 8) ok = decodeIndexed(width, height, data, img);
    if (depth == 24) ok = decodeTrue(width, height, data, img);
    if (!ok) return 0;
    if (transparent && depth != 1) {
        // The key is compared as a decoded colour, not as an index, so two table entries of the
        // same colour both become transparent. Depth 1 is left out because its bits already filled
        // the mask.
        std::uint32_t key = img.row(height - 1)[0];
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                drawn[std::size_t(y) * std::size_t(width) + std::size_t(x)] = img.row(y)[x] != key;
    }
    out.depth_ = depth;
    out.image_ = std::move(img);
    out.drawn_ = std::move(drawn);
    return 1;
}

} // namespace plat
