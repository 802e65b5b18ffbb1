#pragma once

#include <memory>

#include "platform/runtime/strings.h"
#include "texture/gl_texture.h"

namespace pelorin {

// Knows an SGI image by its content, whatever its name; null for any other file. Traces on the standard output.
std::unique_ptr<GLTexture> readSGITexture(const IString& fileName);

}  // namespace pelorin
