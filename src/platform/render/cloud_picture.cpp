/*
 * Builds the cloud texture out of hashed value noise. For each pixel cloud_picture() takes three
 * fields from fractal(), which sums octaves of noise(), which in turn blends the four lattice()
 * values around a point. Cell counts stay whole at each octave and lattice() wraps them, which is
 * what makes the picture's edges meet. The seeds are constants and nothing is kept between calls.
 */
#include "platform/render/cloud_picture.h"

#include <algorithm>
#include <cmath>

namespace outpost::render {

namespace {

// The double remainder brings negative indices into range too: with 3 cells, 3 becomes 0 and -1
// becomes 2. The hash relies on unsigned overflow wrapping, and 16 bits of it give a value from 0
// to 1.
float lattice(int x, int y, int cells_x, int cells_y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>((x % cells_x + cells_x) % cells_x) * 374761393u +
                 static_cast<uint32_t>((y % cells_y + cells_y) % cells_y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth noise over the unit square that wraps, with so many cells across and down.
float noise(float u, float v, int cells_x, int cells_y, uint32_t seed) {
    float x = u * static_cast<float>(cells_x), y = v * static_cast<float>(cells_y);
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // Eases the weights so that the slope is zero at the cell borders; straight weights would show
    // the grid as creases.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = lattice(x0, y0, cells_x, cells_y, seed);
    float b = lattice(x0 + 1, y0, cells_x, cells_y, seed);
    float c = lattice(x0, y0 + 1, cells_x, cells_y, seed);
    float d = lattice(x0 + 1, y0 + 1, cells_x, cells_y, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float fractal(float u, float v, int cells_x, int cells_y, int octaves, uint32_t seed) {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Doubling keeps the number of cells whole, so the octave still wraps: 3 cells go 3, 6,
        // 12, 24, 48 over five octaves.
        sum += amp * noise(u, v, cells_x << o, cells_y << o, seed + static_cast<uint32_t>(o));
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

// The clamp matters to cloud_picture(), whose spread turns 0.8 into 1.04: that becomes 255 instead
// of overflowing the byte.
uint8_t byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

std::vector<uint8_t> cloud_picture(int size) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    uint8_t* p = px.data();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            // values of several octaves bunch round the middle: spread them out again
            auto spread = [](float f) { return (f - 0.5f) * 1.8f + 0.5f; };
            *p++ = byte(spread(fractal(u, v, 3, 3, 5, 11)));
            *p++ = byte(spread(fractal(u, v, 4, 8, 4, 23))); // drawn out along one way
            *p++ = byte(spread(fractal(u, v, 16, 16, 3, 37)));
            *p++ = 255;
        }
    return px;
}

} // namespace outpost::render
