// What a VRML 1.0 file may ask for.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pelorin {

// Beyond these, reading fails with a message.
inline constexpr size_t MAX_V1_HEADER_LENGTH = 255;
inline constexpr size_t MAX_V1_NUMBER_LENGTH = 64;
inline constexpr int MAX_V1_NESTING = 1000;
inline constexpr size_t MAX_V1_NODES = 2'000'000;
inline constexpr size_t MAX_V1_DECLARED_FIELDS = 256;  // in one node
inline constexpr int MAX_V1_IMAGE_COMPONENTS = 4;

// Longer ones are cut.
inline constexpr size_t MAX_V1_IDENTIFIER_LENGTH = 255;
inline constexpr size_t MAX_V1_MESSAGE_LENGTH = 9999;

// Through USE, a small file can describe a very deep or a very large tree. What lies beyond these is not drawn.
inline constexpr int MAX_V1_TRAVERSAL_DEPTH = 2000;
inline constexpr int64_t MAX_V1_FRAME_VISITS = 2'000'000;
inline constexpr int64_t MAX_V1_FRAME_VERTICES = 50'000'000;
// Spending a whole budget takes seconds, and holds up every window. A world that has done so once can never be shown
// whole, so its later frames get this fraction of it.
inline constexpr int64_t V1_OVERSIZED_WORLD_DIVISOR = 100;
inline constexpr int MAX_V1_LIGHTS = 8;  // on at a time, the headlight among them; every OpenGL offers so many

}  // namespace pelorin
