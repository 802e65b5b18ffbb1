/*
 * Opens, reads, writes and removes files by name, looking in a table of memory files before the
 * disk. The table maps each name to a kernel descriptor, which systemPath turns into a path that
 * ordinary open calls accept, so reading needs no separate route. Writing a memory file goes
 * through a stream that checks its size. One mutex guards the table.
 */
#include "platform/runtime/files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "platform/runtime/collections.h"
#include "platform/runtime/temp_files.h"

namespace pelorin {
namespace {

// Each memory file is an anonymous file of the kernel, which this descriptor keeps alive.
std::mutex memoryFilesLock;
KeySortedSet<int> memoryFiles;

// The stream of a memory file being written. It exists to enforce the size limit.
struct MemoryWriter {
    int descriptor;
    int64_t size = 0;

    static ssize_t write(void* cookie, const char* bytes, size_t count) {
        auto& writer = *static_cast<MemoryWriter*>(cookie);
        if (count > static_cast<size_t>(MAX_MEMORY_FILE_SIZE - writer.size)) {
            errno = EFBIG;
            return 0;
        }
        // A stream's write function reports an error as 0 and must not return a negative number.
        const ssize_t written = std::max<ssize_t>(::write(writer.descriptor, bytes, count), 0);
        writer.size += written;
        return written;
    }

    static int close(void* cookie) {
        const std::unique_ptr<MemoryWriter> writer(static_cast<MemoryWriter*>(cookie));
        return ::close(writer->descriptor);
    }
};

bool removeMemoryFile(const IString& name) {
    const std::lock_guard lock(memoryFilesLock);
    const auto entry = memoryFiles.extract(name);
    if (entry) close(entry.mapped());
    return !entry.empty();
}

File createMemoryFile(const IString& name) {
    // emplace would keep an existing entry, so the old file has to leave the table first.
    removeMemoryFile(name);
    const int descriptor = memfd_create("pelorin", MFD_CLOEXEC);
    if (descriptor < 0) return nullptr;
    {
        const std::lock_guard lock(memoryFilesLock);
        memoryFiles.emplace(name, descriptor);
    }
    // The stream owns a duplicate descriptor, so removing the name during writing closes only the
    // table's one.
    auto* writer = new MemoryWriter{fcntl(descriptor, F_DUPFD_CLOEXEC, 0)};
    File file(fopencookie(writer, "w", {nullptr, MemoryWriter::write, nullptr, MemoryWriter::close}));
    if (!file) MemoryWriter::close(writer);
    return file;
}

}  // namespace

File openFile(const IString& name, std::string_view mode) {
    if (mode == MEMORY_FILE_MODE) return createMemoryFile(name);
    return File(std::fopen(systemPath(name).c_str(), (IString(mode) + 'e').c_str()));
}

bool closeFile(File file) {
    // Asked before fclose destroys the stream; fclose itself then reports a failure to flush what
    // was still buffered.
    const bool failedBefore = std::ferror(file.get()) != 0;
    return std::fclose(file.release()) == 0 && !failedBefore;
}

bool removeFile(const IString& name) {
    if (removeMemoryFile(name)) return true;
    const bool removed = unlink(name.c_str()) == 0;
    removeTempFolderIfEmpty();
    return removed;
}

IString systemPath(const IString& name) {
    const std::lock_guard lock(memoryFilesLock);
    const auto found = memoryFiles.find(name);
    // Opening this path gives a new file offset, so a reader starts at byte 0 wherever the writer
    // stands.
    return found == memoryFiles.end() ? name : "/proc/self/fd/" + std::to_string(found->second);
}

std::optional<std::vector<uint8_t>> readWholeFile(const IString& name) {
    const File file = openFile(name, "rb");
    struct stat status {};
    if (!file || fstat(fileno(file.get()), &status) != 0) return std::nullopt;
    if (!S_ISREG(status.st_mode) || status.st_size > MAX_MEMORY_FILE_SIZE) return std::nullopt;

    std::vector<uint8_t> content(status.st_size);
    // fread returns 0 for an item of size 0, which would make an empty file look like a failure.
    if (!content.empty() && std::fread(content.data(), content.size(), 1, file.get()) != 1) return std::nullopt;
    return content;
}

bool writeWholeFile(const IString& name, std::string_view mode, std::span<const uint8_t> content) {
    File file = openFile(name, mode);
    if (!file) return false;
    const bool written = content.empty() || std::fwrite(content.data(), content.size(), 1, file.get()) == 1;
    return closeFile(std::move(file)) && written;
}

}  // namespace pelorin
