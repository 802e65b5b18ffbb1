// Which reader a file gets.
#pragma once

#include <memory>

#include "texture/gl_texture.h"
#include "texture/image_request.h"

namespace pelorin {

enum ImageFileType { IMAGE_UNKNOWN, IMAGE_MMIO, IMAGE_GBM, IMAGE_JPEG, IMAGE_PICT, IMAGE_ICO, IMAGE_SNX };

// Null on failure.
using TextureReader = std::unique_ptr<GLTexture> (*)(const ImageRequest& request);

// The extensions of each type, as lists of the form " .jpg .jpeg ".
class ImageTypeLists {
public:
    ImageTypeLists(IString jpegExtensions, IString mmioExtensions);

    // Unless only the extension may count, multimedia I/O is asked about a file that is in no list. When it knows the
    // file as an image, the extension joins its list.
    ImageFileType typeOf(const IString& fileName, bool byExtensionOnly);

private:
    IString gbmExtensions_, jpegExtensions_, mmioExtensions_;
};

// The extension may be in either case. Call under the GL lock.
ImageFileType imageFileType(const IString& fileName, bool byExtensionOnly);

// Null on any failure, exceptions included.
std::unique_ptr<GLTexture> readTextureImage(const ImageRequest& request);

}  // namespace pelorin
