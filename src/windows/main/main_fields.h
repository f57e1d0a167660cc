#pragma once
// The main window's own fields: the keys and focus rules of the span options and lengths, the
// project text and the beam identification. Wire_field_handlers (main_window.h) hooks them up.

namespace tovran {

void Handle_span_option_key(int index, int& key_ascii);
void Handle_span_length_key(int index, int& key_ascii);
void Select_span_length_text(int index);
void Handle_project_key(int& key_ascii);
void Handle_beam_id_key(int& key_ascii);
void Store_project_name();
void Store_beam_id();

}  // namespace tovran
