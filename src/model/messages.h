#pragma once
// The numbered message catalogue, in English and Norwegian.
#include <cstdint>
#include <string>

namespace tovran {

struct CatalogueMessage {
    std::string title;
    std::string text;
};

// Message n in the chosen language ("Eng" or "Nor"); an unknown number yields an empty title and text.
CatalogueMessage Catalogue_message(int n, bool norwegian);

}  // namespace tovran
