// For the formats that are written as text.
#pragma once

#include <charconv>

#include "platform/bitmap/byte_reader.h"

namespace pelorin {

inline constexpr std::string_view BLANK_CHARACTERS = " \t\r\n\v\f";

inline void skipAnyOf(ByteReader& in, std::string_view characters) {
    in.skip(std::min(asText(in.rest()).find_first_not_of(characters), in.remaining()));
}

// Moves to just after the next occurrence of the text, or fails at the end.
inline void skipPast(ByteReader& in, std::string_view text) {
    in.skip(asText(in.rest()).find(text));
    in.skip(text.size());
}

// Fails the reader when no number comes next.
inline uint32_t readDigits(ByteReader& in, int base) {
    const std::string_view text = asText(in.rest());
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    error == std::errc() ? in.skip(end - text.data()) : in.fail();
    return value;
}

}  // namespace pelorin
