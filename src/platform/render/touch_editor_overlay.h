#pragma once
#include "platform/render/frame_overlay.h"

namespace outpost {
class TouchEditor;
}

namespace outpost::render {

// The touch-layout editor over the live view, in the interface's skin: the view dimmed, each
// on-screen control where the editor has it (the selected one ringed, any two overlapping
// ringed in red), and the editor's panel of buttons and sliders. Its parts go into the
// frame's layout file as "touch-editor/NAME".
class TouchEditorOverlay : public FrameOverlay {
public:
    explicit TouchEditorOverlay(const TouchEditor& editor) : editor_(editor) {}
    void draw(FrameContext& frame) override;

private:
    const TouchEditor& editor_;
};

} // namespace outpost::render
