// The functions through which the browser drives the plug-in, and the state that all its instances share.
#pragma once

#include "platform/window/plugin_interface.h"

namespace pelorin {

// Makes the table of URL requests and the pool of frames.
void initPluginGlobals();
// Ends the rendering threads, and deletes the frames with their models. False when a thread does not end; everything
// is then left as it is, since the thread still uses it.
bool termPluginGlobals();

// Fills in all but the size.
void fillPluginFunctions(NPPluginFuncs& table);

inline void NPP_Initialize() {}
void NPP_Shutdown();

}  // namespace pelorin
