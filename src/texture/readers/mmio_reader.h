#pragma once

#include "platform/bitmap/multimedia_io.h"
#include "texture/gl_texture.h"
#include "texture/image_request.h"

namespace pelorin {

// Of several images in the file, the one nearest to the requested size.
ImageBuffer readMMIOImage(const ImageRequest& request);
std::unique_ptr<GLTexture> readMMIOTexture(const ImageRequest& request);

// MEDIA_UNKNOWN for a number that is no media type.
MediaType toMMIOMediaType(int value);

// Asked about the same name twice in a row, it repeats its answer. Call under the GL lock.
MediaType identifyMMIOFile(const IString& fileName);

// Lists of the form " .png .mpt ", or empty. An extension that is already somewhere in the list is left out.
IString collectMMIOExtensions(int mediaType);
// Also those that codecs and devices name.
IString collectAllMultimediaExtensions(int mediaType);

// Those of all image procedures, repeated ones too.
IString listMMIOImageExtensions();

}  // namespace pelorin
