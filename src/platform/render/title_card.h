#pragma once

namespace outpost {
class VideoPlayer;
}

namespace outpost::render {

class QuadBatch;
class UiRenderer;

// The picture of a playing video, over the whole view at the player's alpha. There are no
// video files: each clip is drawn as a generated title card (its title, a light that
// sweeps with the frame number, and a bar of the time played).
void draw_title_card(QuadBatch& batch, UiRenderer& ui, const VideoPlayer& player, float width,
                     float height);

} // namespace outpost::render
