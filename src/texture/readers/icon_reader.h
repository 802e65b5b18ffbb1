#pragma once

#include "texture/gl_texture.h"
#include "texture/image_request.h"

namespace pelorin {

// The icon's colours without its transparency; of a monochrome OS/2 icon both masks, one above the other.
ImageBuffer readICOImage(const ImageRequest& request);
std::unique_ptr<GLTexture> readICOTexture(const ImageRequest& request);

}  // namespace pelorin
