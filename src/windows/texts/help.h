#pragma once
// Help > Contents: the program's help at its table of contents.

namespace tovran {

// Shows the help at its table of contents, in Norwegian under the Norwegian language and in
// English under any other; a help that cannot be shown gets a message in the current language.
void Show_help_contents();

}  // namespace tovran
