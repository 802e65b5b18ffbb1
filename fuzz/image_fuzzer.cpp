// An input is an image file followed by one byte, which chooses its extension. Run with -close_fd_mask=3 to silence the
// readers' messages.
#include <cstdlib>
#include <iterator>
#include <new>

#include "platform/runtime/files.h"
#include "platform/runtime/scoped.h"
#include "texture/pm_image.h"
#include "texture/texture_file.h"

namespace pelorin::test {
namespace {

// A few bytes can claim a picture that takes seconds to fill. Here memory runs out long before that, which also tries
// what the readers do then.
constexpr size_t MAX_ALLOCATION = 1 << 20;
bool isReading = false;

// One for each decoder. SGI images are tried under any name.
constexpr const char* EXTENSIONS[] = {"bmp", "gif", "ico", "iff", "jpg", "mpt", "pct",
                                      "pcx", "ppm", "pse", "snx", "tga", "xbm"};

void checkFitted(const GLTexture& texture) {
    const size_t size = size_t{GLTexture::TEXEL_SIZE} * texture.width() * texture.height();
    if (size == 0 || texture.texels().size() != size) std::abort();
    if (texture.components < 1 || texture.components > GLTexture::TEXEL_SIZE) std::abort();
}

void readAs(const IString& name, Bytes content) {
    writeWholeFile(name, MEMORY_FILE_MODE, content);
    const ScopedValue reading(isReading, true);
    if (TextureFile file; file.load(name)) {
        checkFitted(*file.texture());
        readPMImage({name, 16, 16}, 4);
    }
}

void* allocate(size_t size) noexcept {
    return isReading && size > MAX_ALLOCATION ? nullptr : std::malloc(size);
}

}  // namespace
}  // namespace pelorin::test

void* operator new(size_t size) {
    void* block = pelorin::test::allocate(size);
    return block ? block : throw std::bad_alloc();
}

void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return pelorin::test::allocate(size);
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, size_t) noexcept {
    std::free(block);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelorin;
    if (size == 0) return 0;
    setTextureSizeLimit(2);
    setTextureSquareFit(size % 2 == 0);
    const IString extension = test::EXTENSIONS[data[size - 1] % std::size(test::EXTENSIONS)];
    test::readAs("input." + extension, {data, size - 1});
    return 0;
}
