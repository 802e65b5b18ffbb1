// From a file to its model, which may be invalid. Call under the GL lock, with a context current.
#pragma once

#include <memory>

#include "host/vrml_model.h"

namespace pelorin {

// The file may be gzip-compressed.
std::unique_ptr<VRMLModel> loadModel(const char* file, const char* baseURL);

// Reads the file as VRML 2.0 or, failing that, as VRML 1.0.
std::unique_ptr<VRMLModel> openModel(const char* file, const char* baseURL);

}  // namespace pelorin
