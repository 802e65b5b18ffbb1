#pragma once

#include <algorithm>
#include <vector>

namespace pelorin {

// An ordered list of pointers that owns nothing.
template <class T>
using VRPtrArray = std::vector<T*>;

// Searches from the end, since what gets discarded has usually just been read.
template <class T>
void removeFrom(VRPtrArray<T>& array, const T* element) {
    const auto found = std::find(array.rbegin(), array.rend(), element);
    if (found != array.rend()) array.erase(std::next(found).base());
}

// Destroys the elements last to first, so that each finds itself at the end of the lists that name it.
template <class Sequence>
void destroyBackwards(Sequence& sequence) {
    while (!sequence.empty()) sequence.pop_back();
}

}  // namespace pelorin
