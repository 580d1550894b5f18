#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/model/model_data.h"

namespace outpost::model {

struct LoadResult {
    std::unique_ptr<Model> model; // null when the file is refused
    std::string error;            // "model 'NAME': reason" when it is
};

// Reads a binary (.glb) or text (.gltf) model from bytes in memory. Everything the file uses
// must be inside it (a binary chunk or data: URIs): nothing is read from disk on a file's
// say-so. A file that breaks the format or our limits is refused with one reason.
LoadResult load_model(std::span<const uint8_t> bytes, std::string_view name);

} // namespace outpost::model
