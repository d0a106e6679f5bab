#pragma once

#include "platform/kits/GeoLocation.h"

#include <map>
#include <string>

namespace kits {

// The address found at a position. Its address dictionary holds those of the keys "Country",
// "State", "City", "SubLocality" (the district) and "Street" that the service knew, with the
// place names as it wrote them.
struct Placemark {
    GeoLocation location;
    std::map<std::string, std::string> addressDictionary;
};

} // namespace kits
