// What keeps a world from overflowing the rendering thread's stack, or from keeping it busy for ever. Whatever lies
// beyond a limit is skipped, and one line on standard error says so.
#pragma once

#include <cstdint>

namespace pelorin {

// Node bodies, PROTOs and EXTERNPROTO files within one another.
inline constexpr int MAX_NESTING_DEPTH = 512;
// Nodes being drawn within one another, through fields, USE, PROTO bodies and Inline.
inline constexpr int MAX_DRAW_DEPTH = 1024;
// Steps of one event along routes and into PROTO bodies.
inline constexpr int MAX_EVENT_DEPTH = 1024;

// USE, PROTO and EXTERNPROTO can double the work with every line of a file, so depth alone is not enough.
// Nodes that one walk over a world may visit, beyond as many as there are.
inline constexpr int64_t MAX_REPEATED_VISITS = 1 << 21;
// The same for a world that has once needed more. It can't be shown whole, so it need not be slow as well.
inline constexpr int64_t MAX_REPEATED_VISITS_AFTER_EXCESS = 1 << 12;
// Events carried into PROTO bodies in one frame.
inline constexpr int64_t MAX_FORWARDED_EVENTS = 1 << 22;
// EXTERNPROTO files read for one world file.
inline constexpr int64_t MAX_EXTERNPROTO_FILES = 4096;

// A stock of steps that runs out. Recursions give their step back on the way out.
class Limit {
public:
    constexpr Limit(const char* excess, int64_t steps) : excess_(excess), left_(steps) {}

    // False when no step is left.
    bool take() {
        if (left_ <= 0) [[unlikely]] {
            report();
            return false;
        }
        --left_;
        return true;
    }
    void giveBack() { ++left_; }
    bool isUsedUp() const { return left_ <= 0; }
    void refill(int64_t steps) { left_ = steps; }
    void reportAgain() { reported_ = false; }

private:
    void report();

    const char* excess_;
    int64_t left_;
    bool reported_ = false;
};

// One level of a recursion, for as long as the object lives; false when it would be one too many.
class [[nodiscard]] Descent {
public:
    explicit Descent(Limit& limit) : limit_(limit), allowed_(limit.take()) {}
    ~Descent() {
        if (allowed_) limit_.giveBack();
    }
    Descent(const Descent&) = delete;
    Descent& operator=(const Descent&) = delete;

    explicit operator bool() const { return allowed_; }

private:
    Limit& limit_;
    bool allowed_;
};

// Used only under the GL lock.
extern Limit nestingDepth, drawDepth, eventDepth, nodeVisits, forwardedEvents, externProtoFiles;

// Each limit speaks once, until a new world calls this.
void reportLimitsAgain();

}  // namespace pelorin
