#pragma once
// Statics of game and platform state (published instances, values the shop hands to the
// next scene, flags that hold for a run) must outlive scene loads; left alone they would
// outlive worlds too, though a run of the game has only one. Each is kept here with its
// first value, and every new world puts them all back, so that it starts as a fresh process
// does.
#include <functional>

namespace outpost {

// Keeps `variable`'s value now as the one each new world starts it from. Call it before
// anything writes the variable (where its type registers); a variable kept already stays
// with its first value.
template <class V>
void keep_first_value(V* variable);

// The same for a variable at `address` whose first value `restore` puts back.
void keep_first_value(const void* address, std::function<void()> restore);

// Puts every kept static back to its first value (the world does, as it is made).
void restore_first_values();

template <class V>
void keep_first_value(V* variable) {
    keep_first_value(static_cast<const void*>(variable),
                     [variable, first = *variable] { *variable = first; });
}

} // namespace outpost
