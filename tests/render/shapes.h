// Pieces of worlds whose pixels can be worked out by hand.
#pragma once

#include <string>

namespace pelorin::test {

// In the 100 x 100 window it shows the plane z = 0 from -5 to 5, ten pixels to the unit.
inline const std::string CAMERA = " Viewpoint { position 0 0 10 fieldOfView 0.927295 } ";

// A flat square that has its colour in any light.
inline std::string tile(const std::string& colour, const std::string& sides = "2 2") {
    return " Shape { appearance Appearance { material Material { diffuseColor 0 0 0 emissiveColor " + colour +
           " } } geometry Box { size " + sides + " 0 } } ";
}

inline const std::string RED_TILE = tile("1 0 0"), GREEN_TILE = tile("0 1 0"), BLUE_TILE = tile("0 0 1");

inline std::string at(const std::string& translation, const std::string& children) {
    return " Transform { translation " + translation + " children [" + children + "] } ";
}

inline std::string grouped(const std::string& children) {
    return " Group { children [" + children + "] } ";
}

}  // namespace pelorin::test
