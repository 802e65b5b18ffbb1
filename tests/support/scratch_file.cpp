/*
 * Makes files and folders that last as long as their objects, and builds the strings that tests
 * fill them with: compressed, repeated or joined. Failing to create a file or folder throws, while
 * failing to remove a folder is passed over.
 */
#include "support/scratch_file.h"

#define ZLIB_CONST
#include <unistd.h>
#include <zlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/runtime/temp_files.h"

namespace pelorin::test {

ScratchFile::ScratchFile(std::string_view content, std::string_view extension) {
    TempFile file = createTempFile("scratch", extension);
    if (!file.stream) throw std::runtime_error("cannot make a scratch file");
    name_ = file.name;
    // An empty view may have a null data pointer, which is not for fwrite.
    if (!content.empty()) std::fwrite(content.data(), 1, content.size(), file.stream.get());
}

ScratchFile::~ScratchFile() {
    removeFile(name_);
}

ScratchFolder::ScratchFolder(std::string_view prefix) {
    // mkdtemp needs the six X's at the very end and overwrites them in place with the unique part,
    // so the pattern is a writable string and afterwards is the folder's name.
    std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // With an error code remove_all reports failure through it instead of throwing, which in a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string contentOf(const std::filesystem::path& file) {
    std::ostringstream content;
    // A file that did not open yields no characters, and the result is then empty.
    content << std::ifstream(file, std::ios::binary).rdbuf();
    return content.str();
}

std::string gzipped(std::string_view content) {
    constexpr int WITH_GZIP_HEADER = 16;
    z_stream stream{};
    // Adding 16 to the window bits, 15 + 16 = 31, makes zlib write a gzip header and trailer in
    // place of its own.
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, MAX_WBITS + WITH_GZIP_HEADER, 8, Z_DEFAULT_STRATEGY);
    // Asked after the initialisation, the bound takes in the gzip wrapping, so one deflate call
    // with Z_FINISH has room for the whole output. The string is cut to the true length
    // afterwards.
    std::string packed(deflateBound(&stream, content.size()), '\0');
    stream.next_in = reinterpret_cast<const Bytef*>(content.data());
    stream.avail_in = content.size();
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = packed.size();
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

std::string repeated(std::string_view text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

std::string joined(std::initializer_list<std::string_view> texts) {
    size_t size = 0;
    for (const std::string_view text : texts) size += text.size();
    std::string result;
    result.reserve(size);
    for (const std::string_view text : texts) result += text;
    return result;
}

}  // namespace pelorin::test
