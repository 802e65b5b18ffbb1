#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

namespace pelorin {

using Bytes = std::span<const uint8_t>;

inline std::string_view asText(Bytes bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

enum class ByteOrder { LITTLE, BIG };

// Walks through untrusted bytes. What lies beyond their end reads as 0 or as nothing, and marks the reader as failed
// for good, so that a decoder can read a whole header and ask once.
class ByteReader {
public:
    explicit ByteReader(Bytes bytes, ByteOrder order = ByteOrder::LITTLE) : bytes_(bytes), order_(order) {}

    bool failed() const { return failed_; }
    bool atEnd() const { return remaining() == 0; }
    size_t position() const { return position_; }
    size_t remaining() const { return bytes_.size() - position_; }
    Bytes rest() const { return bytes_.subspan(position_); }

    void seek(size_t position) {
        position_ = 0;
        skip(position);
    }
    void skip(size_t count) { take(count); }
    void fail() { skip(SIZE_MAX); }

    // Fewer than `count` when the bytes end first.
    Bytes take(size_t count) {
        failed_ |= count > remaining();
        const Bytes taken = bytes_.subspan(position_, std::min(count, remaining()));
        position_ += taken.size();
        return taken;
    }

    // Fills the target, or as much of it as there are bytes for. Gives their number.
    size_t copyTo(std::span<uint8_t> target) {
        const Bytes taken = take(target.size());
        std::ranges::copy(taken, target.begin());
        return taken.size();
    }

    // Moves past the text if it comes next.
    bool accept(std::string_view text) {
        if (!asText(rest()).starts_with(text)) return false;
        position_ += text.size();
        return true;
    }

    uint8_t u8() {
        if (!atEnd()) return bytes_[position_++];
        failed_ = true;
        return 0;
    }
    uint16_t u16() {
        const unsigned first = u8(), second = u8();
        return order_ == ByteOrder::BIG ? first << 8 | second : second << 8 | first;
    }
    uint32_t u32() {
        const uint32_t first = u16(), second = u16();
        return order_ == ByteOrder::BIG ? first << 16 | second : second << 16 | first;
    }
    int16_t s16() { return static_cast<int16_t>(u16()); }
    int32_t s32() { return static_cast<int32_t>(u32()); }

private:
    Bytes bytes_;
    ByteOrder order_;
    size_t position_ = 0;
    bool failed_ = false;
};

}  // namespace pelorin
