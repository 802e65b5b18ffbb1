// What the plug-in needs of its own file.
#pragma once

#include "platform/runtime/module.h"

namespace pelorin {

extern HMODULE moduleHandle;

// Copies the library of standard node types from the resources to the memory file in which the reader looks for it.
void extractNodeLibraryOnce();
void removeNodeLibrary();

// Makes the plug-in's folder the current one of the whole process.
void enterModuleFolder();

}  // namespace pelorin
