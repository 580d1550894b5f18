/*
 * Answers lookups and totals by walking the model's arrays on each call; nothing is cached.
 */
#include "platform/model/model_data.h"

#include <algorithm>

namespace outpost::model {

// When clips share a name the first wins; -1 means no match, so test before indexing `clips`.
int Model::clip_index(std::string_view clip_name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clip_name) return static_cast<int>(i);
    return -1;
}

int Model::joint_count() const {
    // Stays 0 for a model without skins.
    size_t n = 0;
    for (const Skin& s : skins) n = std::max(n, s.joints.size());
    return static_cast<int>(n);
}

// Counts elements, not reserved capacity, and leaves out nodes, names, materials and joint lists;
// ModelScene checks the sum against its loading budget.
size_t Model::bytes() const {
    size_t n = vertices.size() * sizeof(Vertex) + indices.size() * sizeof(uint32_t);
    for (const Image& i : images) n += i.rgba.size();
    for (const Skin& s : skins) n += s.inverse_bind.size() * sizeof(glm::mat4);
    for (const Clip& c : clips)
        for (const Channel& ch : c.channels)
            n += ch.times.size() * sizeof(float) + ch.values.size() * sizeof(glm::vec4);
    return n;
}

} // namespace outpost::model
