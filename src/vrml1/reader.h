#pragma once

namespace pelorin {

class V1Input;
class V1Node;

struct V1Reader {
    // Reads a whole file into a new group. The top-level nodes read before an error remain, so `root` is set whenever
    // there is at least one, whatever the answer.
    static bool read(V1Input& in, V1Node*& root);
};

}  // namespace pelorin
