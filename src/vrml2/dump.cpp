/*
 * Writes the tabs to std::cout and returns that stream, so the caller finishes the line; zero or
 * less writes none.
 */
#include "vrml2/dump.h"

#include <iostream>

namespace pelorin {

std::ostream& dumpAt(int indent) {
    for (int i = 0; i < indent; ++i) std::cout << '\t';
    return std::cout;
}

}  // namespace pelorin
