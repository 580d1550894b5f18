// The player's follow/stay command, its spoken replies and the joke after many quick ones.
#include "npc/AI.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"

namespace outpost {

// Leaves the volume as the last user of the voice source set it. Without a source or a clip
// nothing is said.
void AI::Speak(const AudioClipRef& clip) {
    AudioSource* voice = vocalFx.get();
    if (!voice || !clip) return;
    voice->clip = clip;
    voice->pitch = world().random().range(0.94f, 1.0f);
    voice->spatial_blend = 1;
    voice->play_one_shot(clip.get());
}

// For a joke of 4 s begun at 10 s this holds through 14 s; CommandNPC() keeps back its follow and
// stay replies meanwhile.
bool AI::joke_playing(float t) const {
    return jokeFx && !(jokePlaying + jokeFx->length < t);
}

// The old turn is stopped first: two turns would both write the rotation, and the old one's exit
// would lower the turning flag under the new one.
void AI::StartRotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer,
                            bool attacking) {
    stop_sequence("RotateTowards");
    start_sequence(RotateTowards(position, rotationSpeed, turnTimer, attacking), "RotateTowards");
}

void AI::CommandNPC() {
    float t = now();
    Random& rng = world().random();
    bool commandable = factionNum == 1 && followOnUse;

    // The order toggles at most once per half second: after a use at 10.0 s, one at 10.4 is
    // ignored and one at 10.6 counts.
    if (commandable && t > commandedTime + 0.5f) {
        orderedMove = false;
        // A cancel left over from GoToPosition() would end the turn started below before its first
        // step.
        cancelRotate = false;
        commandedTime = t;
        if (attackFinished && !turning && playerTransform)
            StartRotateTowards(playerTransform->position(), 10, 2, false);
        if (followPlayer) {
            if ((stayFx1 || stayFx2) && !joke_playing(t))
                Speak(rng.value() > 0.5f ? stayFx1 : stayFx2);
            // The place where the agent is told to stay becomes its post; otherwise StandWatch()
            // would walk it back to the old one.
            startPosition = transform().position();
            followPlayer = false;
        } else {
            if ((followFx1 || followFx2) && !joke_playing(t))
                Speak(rng.value() > 0.5f ? followFx1 : followFx2);
            followPlayer = true;
        }
    }

    if (jokeFx && commandable) {
        // Counts uses less than half a second apart, including those too quick to toggle the
        // order. With jokeActivate 3 the fourth quick use tells the joke. A slower use resets the
        // count and is not counted itself.
        if (jokeCount == 0) talkedTime = t;
        if (t < talkedTime + 0.5f) {
            talkedTime = t;
            ++jokeCount;
            if (jokeCount > jokeActivate) {
                if (jokeFx2)
                    Speak(rng.value() > 0.5f ? jokeFx : jokeFx2);
                else
                    Speak(jokeFx);
                jokePlaying = t;
                jokeCount = 0;
            }
        } else {
            jokeCount = 0;
        }
    }
}

} // namespace outpost
