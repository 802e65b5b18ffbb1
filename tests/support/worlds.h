// VRML 2.0 worlds without a browser.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/scratch_file.h"
#include "vrml2/node_fields.h"
#include "vrml2/vrscene.h"

namespace pelorin::test {

inline const std::string VRML2_HEADER = "#VRML V2.0 utf8\n";
inline const std::string SITE = "http://site/";

// Starts the scene model as the plug-in does, and shuts it down when the process ends.
void startSceneModel();

// A world at SITE whose file is the header and this text. It may be empty; `topNodes` tells.
std::unique_ptr<VRWorld> loadWorld(const std::string& text);

// The first node of that DEF name; throws when there is none.
VRNode& nodeNamed(VRWorld& world, std::string_view name);

// The value of "Node.field"; throws when there is no such field.
template <class Field>
const Field& fieldAt(VRWorld& world, std::string_view path) {
    const size_t dot = path.find('.');
    const Field* field = findField<Field>(nodeNamed(world, path.substr(0, dot)), path.substr(dot + 1));
    if (!field) throw std::out_of_range(std::string(path));
    return *field;
}

// Has "Node.field" send the value.
template <class Field>
void sendValue(VRWorld& world, std::string_view path, const typename Field::Value& value, VRTime time) {
    const size_t dot = path.find('.');
    Field* field = findOrCreateField<Field>(nodeNamed(world, path.substr(0, dot)), path.substr(dot + 1));
    field->value = value;
    field->sendEvent(time);
}

// Answers URL requests for as long as it lives. Names are relative to SITE; an unknown one fails.
class FakeSite {
public:
    FakeSite();
    ~FakeSite();

    void serve(const std::string& name, std::string_view content);
    void serveWorld(const std::string& name, const std::string& text) { serve(name, VRML2_HEADER + text); }

    std::map<std::string, int> waitsLeft;  // so many requests for a name are told to wait
    std::vector<std::string> requests;     // every URL asked for, in order

private:
    static IString answer(const IString& url);

    std::map<std::string, ScratchFile> files_;
};

}  // namespace pelorin::test
