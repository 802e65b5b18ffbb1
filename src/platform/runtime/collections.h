#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/runtime/strings.h"

namespace pelorin {

// One element per name, in the order of the names.
template <class Element>
using KeySortedSet = std::map<IString, Element, std::less<>>;

// Elements in the order in which they were added.
template <class Element>
using LinkedSequence = std::vector<Element>;

// The object that a set of pointers, owning or not, holds under the key; null when it holds none.
template <class Pointer>
auto* lookUp(const KeySortedSet<Pointer>& set, std::string_view key) {
    const auto found = set.find(key);
    return found == set.end() ? nullptr : std::to_address(found->second);
}

}  // namespace pelorin
