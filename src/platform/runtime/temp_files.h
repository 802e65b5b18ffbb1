// Temporary files live in a private folder under TMPDIR, which exists only while it holds one.
#pragma once

#include <string_view>

#include "platform/runtime/files.h"

namespace pelorin {

struct TempFile {
    IString name;  // absolute; whoever made the file removes it with removeFile
    File stream;   // open for writing; null when the file could not be made
};

// Creates a new file exclusively. Of the prefix and the extension only letters and digits are used, in lower case.
TempFile createTempFile(std::string_view prefix, std::string_view extension);

void removeTempFolderIfEmpty();

// Takes TMPDIR as it is now, made absolute against the current folder; later changes of the current folder then leave
// the temporary files where they were. A program calls this before anything can change that folder. Without the call,
// TMPDIR is read whenever the private folder is made.
void resolveTempFolderParent();

}  // namespace pelorin
