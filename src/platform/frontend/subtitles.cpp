#include "platform/frontend/subtitles.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "platform/frontend/rolloff.h"

namespace outpost {

namespace {

// Where the game is heard from: the main camera, else the first listener.
const SceneObject* ear_of(const World& w) {
    if (const SceneObject* o = w.main_camera()) return o;
    if (AudioListener* l = w.find_component<AudioListener>()) return &l->object();
    return nullptr;
}

// As the mixer plays it: a positional line fades by its roll-off (a logarithmic one holds
// its level past the maximum distance), and one that comes at under a twentieth of its level,
// or from past three times its maximum distance, is too faint to make out.
bool heard(const AudioSource& s, const SceneObject* ear) {
    if (s.spatial_blend <= 0 || !ear) return true;
    float d = glm::distance(ear->transform().position(), s.transform().position());
    float level = rolloff_gain(s.rolloff, d, s.min_distance, s.max_distance);
    return d <= 3 * s.max_distance && level >= 0.05f;
}

} // namespace

float reading_time(size_t chars) {
    return std::max(1.5f, 0.3f + 0.06f * static_cast<float>(chars));
}

bool Subtitles::load(const std::string& file, std::string& err) {
    std::ifstream in(file);
    if (!in) {
        err = "cannot read the lines '" + file + "'";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_object()) {
        err = "the lines '" + file + "' are not a JSON object";
        return false;
    }
    for (const auto& [clip, entry] : doc.items()) {
        if (!entry.is_object() || !entry.contains("text") || !entry["text"].is_string() ||
            (entry.contains("who") && !entry["who"].is_string())) {
            err = "the lines '" + file + "': '" + clip + "' wants {\"who\": ..., \"text\": ...}";
            return false;
        }
        add_line(clip, entry.value("who", ""), entry["text"].get<std::string>());
    }
    return true;
}

void Subtitles::add_line(const std::string& clip, std::string who, std::string text) {
    lines_[clip] = {std::move(who), std::move(text)};
}

void Subtitles::update(const World& w) {
    float dt = w.time().delta;
    for (SpokenLine& l : shown_) l.shown += dt;
    std::erase_if(shown_, [](const SpokenLine& l) { return l.shown >= l.length; });

    const SceneObject* ear = ear_of(w);
    sources_.clear();
    w.find_components(sources_);
    seen_.clear();
    for (const AudioSource* s : sources_) {
        uint64_t key = s->object().serial();
        uint64_t started = s->one_shots_started();
        auto it = std::lower_bound(started_.begin(), started_.end(),
                                   std::pair<uint64_t, uint64_t>(key, 0));
        // A source first seen says nothing it began before.
        uint64_t before = it != started_.end() && it->first == key ? it->second : started;
        seen_.emplace_back(key, started);
        if (started == before || !s->is_active_and_enabled() || !heard(*s, ear)) continue;
        const auto& shots = s->one_shots();
        size_t fresh = static_cast<size_t>(std::min<uint64_t>(started - before, shots.size()));
        for (size_t i = shots.size() - fresh; i < shots.size(); ++i) {
            const AudioClip* clip = shots[i].clip;
            auto line = clip ? lines_.find(clip->name) : lines_.end();
            if (line == lines_.end()) continue;
            float length = std::max(clip->length, reading_time(line->second.text.size()));
            shown_.push_back({line->second.who, line->second.text, 0, length});
        }
    }
    std::sort(seen_.begin(), seen_.end());
    std::swap(started_, seen_);
    if (shown_.size() > kMostShown)
        shown_.erase(shown_.begin(), shown_.end() - static_cast<long>(kMostShown));
}

} // namespace outpost
