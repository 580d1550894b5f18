#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace outpost::model {

// A model file as its parts: the JSON document and its one binary buffer.
struct GltfDoc {
    nlohmann::json json;
    std::vector<uint8_t> bin;
    // Appends bytes as a buffer view (4-byte aligned); its index.
    int add_view(const void* data, size_t size);
    // Appends an accessor over a new view of `count` elements; its index.
    int add_accessor(const void* data, size_t count, int component_type, const char* type,
                     size_t element_size);
    std::vector<uint8_t> glb() const; // the binary form, buffer 0 as its chunk
};

// A PNG of tightly packed RGB rows.
std::vector<uint8_t> encode_png(int width, int height, const uint8_t* rgb);

// A stand-in soldier made in code: 17 joints (hips up to the head, two arms, two legs) each
// carrying a block of the body, standing 1.8 m tall facing +z with its right on +x, a small checked
// texture, and clips idle, walk, run, crouch, aim, fire, reload, hit and die (LINEAR, STEP and
// CUBICSPLINE keys among them). For tests, benchmarks and scenes built before the real
// models exist.
GltfDoc figure_doc(glm::vec4 color = {0.8f, 0.8f, 0.8f, 1.0f});

} // namespace outpost::model
