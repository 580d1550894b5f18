/*
 * Adds the splash handler and the sound manager to the shared registry under their class names.
 */
#include "presentation/presentation_types.h"

#include "platform/engine/reflect/describe.h"
#include "presentation/SoundManager.h"
#include "presentation/VideoSplashHandler.h"

namespace outpost {

void register_presentation_types() {
    registry().add<VideoSplashHandler>("VideoSplashHandler");
    registry().add<SoundManager>("SoundManager");
}

} // namespace outpost
