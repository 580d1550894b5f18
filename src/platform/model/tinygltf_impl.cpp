// The one place the model reader's implementation is compiled. Images decode through the
// game's own picture decoder (load_model.cpp hands it to the reader); nothing is ever
// written, and no image is fetched from outside a file.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
