#pragma once

#include "vrml2/value_fields.h"
#include "vrml2/vrproto.h"

namespace pelorin {

// The pauses that an EXTERNPROTO waits through for its file before it gives up.
inline constexpr int EXTERNPROTO_WAIT_LIMIT = 20;

// True while a file has yet to come. `file` becomes the answer for the first URL that does not fail, and `url` that
// URL; an empty list changes neither.
bool resolveURLList(const VRMFString& urls, WorldState& state, IString& file, IString& url);

void pauseForDownload();

// Waits for the file, holding up the frame, and reads its first PROTO into the type, whatever that is called. When
// there is none to be had, the type stays as declared and its nodes draw nothing.
void fetchExternProto(VRProto& type, const VRMFString& urls);

}  // namespace pelorin
