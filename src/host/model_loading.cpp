/*
 * Unpacks a compressed world into a temporary plain file, then tries one reader after the other on
 * it.
 */
#include "host/model_loading.h"

#include "host/vrml1_model.h"
#include "host/vrml2_model.h"
#include "platform/runtime/files.h"
#include "platform/runtime/scoped.h"
#include "vrml2/gunzip.h"

namespace pelorin {

std::unique_ptr<VRMLModel> loadModel(const char* file, const char* baseURL) {
    static constexpr const char* PLAIN_COPY = "vrml.wrl";  // one name will do: loads never overlap
    // Any result but 0 means that the given file is read as it stands.
    if (gunzipToMemoryFile(file, PLAIN_COPY) != 0) return openModel(file, baseURL);
    const ScopeExit removeCopy([] { removeFile(PLAIN_COPY); });
    return openModel(PLAIN_COPY, baseURL);
}

std::unique_ptr<VRMLModel> openModel(const char* file, const char* baseURL) {
    if (auto model = std::make_unique<VRML2Model>(file, baseURL); model->isValid()) return model;
    // Returned without a check, so the caller has to ask isValid.
    return std::make_unique<VRML1Model>(file);
}

}  // namespace pelorin
