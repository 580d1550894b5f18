#pragma once

namespace outpost {
class Button;
}

namespace outpost::bot {

// How the bot's touches reach the game. Without hands it clicks the button itself and
// closes an ad through its network, as a touch would; in the window, hands turn them into
// the taps or clicks a person's devices make.
class Hands {
public:
    virtual ~Hands() = default;
    virtual void touch(Button& button) = 0;
    virtual void close_ad() = 0;
};

} // namespace outpost::bot
