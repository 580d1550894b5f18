#pragma once
#include <vector>

#include "platform/model/model_data.h"
#include "platform/render/gl.h"

namespace outpost::render {

// A model's vertices, indices and images uploaded once: attributes 0 to 5 as the lit shader
// reads them, one texture for each image.
class GpuModel {
public:
    explicit GpuModel(const model::Model& m);
    ~GpuModel();
    GpuModel(const GpuModel&) = delete;
    GpuModel& operator=(const GpuModel&) = delete;

    void bind() const { glBindVertexArray(vao_); }
    void draw(const model::Primitive& p) const;
    GLuint texture(int image) const {
        return image >= 0 ? textures_[static_cast<size_t>(image)] : 0;
    }

private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    std::vector<GLuint> textures_;
};

} // namespace outpost::render
