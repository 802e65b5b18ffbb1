#pragma once

#include "support/scratch_file.h"
#include "vrml2/vrinput.h"

namespace pelorin::test {

// A reader at the first token of the text.
struct TextInput : VRInput {
    explicit TextInput(std::string_view text) : VRInput(ScratchFile(text).name()) { next(); }
};

}  // namespace pelorin::test
