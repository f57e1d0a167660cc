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

// Show message n of the catalogue in a message box.
void Show_message_eng(std::int16_t n);
void Show_message_nor(std::int16_t n);
// Show message n in the current language (ui_language "Eng" English, "Nor" Norwegian).
void Show_message_current(std::int16_t n);

}  // namespace tovran
