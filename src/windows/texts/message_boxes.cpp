/*
 * Looks up a numbered catalogue message in English or Norwegian and shows it in a message box with
 * only an OK button; the current-language entry takes the language from the model.
 */
#include "windows/texts/message_boxes.h"

#include "model/model.h"
#include "platform/platform.h"

namespace tovran {

namespace {

void show(std::int16_t n, bool norwegian) {
    CatalogueMessage msg = Catalogue_message(n, norwegian);
    // A message whose title and text are both empty shows no box.
    if (msg.title.empty() && msg.text.empty()) return;
    platform::MsgBox(msg.text, platform::kMsgOkOnly, msg.title);
}

}  // namespace

void Show_message_eng(std::int16_t n) { show(n, false); }
void Show_message_nor(std::int16_t n) { show(n, true); }

void Show_message_current(std::int16_t n) {
    const Model& m = model();
    // A language that is neither English nor Norwegian shows nothing.
    if (m.ui_language == Language::English)
        Show_message_eng(n);
    else if (m.ui_language == Language::Norwegian)
        Show_message_nor(n);
}

}  // namespace tovran
