#pragma once
#include <string>

#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// Where the store links of the menu lead: the store's scheme and host, the maker's name in
// the store and the game's package id. Scene settings, so no build carries them.
class StoreLinks : public Component {
public:
    std::string host;
    std::string developer;
    std::string package;

    static void describe(Describe<StoreLinks>& d);
};

} // namespace outpost
