/*
 * Holds the program's shared limits and the message that each gives when it runs out. take() calls
 * report() on every refusal, but only the first prints, until reportLimitsAgain.
 */
#include "vrml2/limits.h"

#include <iostream>

namespace pelorin {

constinit Limit nestingDepth("nesting too deep", MAX_NESTING_DEPTH);
constinit Limit drawDepth("drawing too deep", MAX_DRAW_DEPTH);
constinit Limit eventDepth("event cascade too deep", MAX_EVENT_DEPTH);
constinit Limit nodeVisits("too many nodes to draw", MAX_REPEATED_VISITS);
constinit Limit forwardedEvents("too many events in one frame", MAX_FORWARDED_EVENTS);
constinit Limit externProtoFiles("too many external prototypes", MAX_EXTERNPROTO_FILES);

void Limit::report() {
    if (!reported_) std::cerr << excess_ << ", the rest is skipped" << std::endl;
    reported_ = true;
}

void reportLimitsAgain() {
    // A limit left out of this list would stay silent in later worlds once it had reported.
    for (Limit* limit : {&nestingDepth, &drawDepth, &eventDepth, &nodeVisits, &forwardedEvents, &externProtoFiles}) {
        limit->reportAgain();
    }
}

}  // namespace pelorin
