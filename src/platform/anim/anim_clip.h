#pragma once
#include <string>

#include "platform/engine/reflect/type_desc.h"

namespace outpost {

template <class T>
class Describe;

// What a clip does at its end: what its player says (Default), stop (Once) or start over.
enum class WrapMode : int { Default = 0, Once = 1, Loop = 2 };

template <>
const EnumInfo& enum_info<WrapMode>();

// One named clip of a clip player, with its playback state. Clips on a higher layer take
// their weight before lower layers get the rest.
struct AnimClip {
    std::string name;
    float length = 1; // seconds at speed 1
    WrapMode wrap = WrapMode::Default;
    int layer = 0;
    float speed = 1;

    bool playing = false;
    float time = 0;   // seconds into the clip
    float weight = 0; // 0..1, own weight before layering
    float target_weight = 0;
    float fade_rate = 0; // weight per second toward the target

    static void describe(Describe<AnimClip>& d);
};

} // namespace outpost
