#pragma once
// The entry a window's field has refused. The model keeps the last accepted value; the field
// keeps the refused text, green, until the user corrects it or the window goes. OK keeps the
// window open on that field; the close box (or Escape) leaves the model as it is, so the
// refused text goes with the window, but a text refused by that very close keeps the window
// open with its warning first.
#include <cstddef>
#include <functional>
#include <string>

#include "platform/platform.h"
#include "windows/common/fields.h"

namespace tovran {

class RefusedEntry {
public:
    // Reads a field as `rule` says and remembers how it went. Only accepted values may reach
    // the model: the rule stores in `on_accept`, not in `store`.
    void read(platform::Control& field, FieldRule rule);

    // Forget the refusal (the window has written its fields afresh from the model).
    void clear() { field_ = nullptr; }

    // OK: true when the window must stay open. The focus goes back to the refused field, which
    // turns green; its warning is repeated unless it is the last message shown.
    bool keeps_open();

    // The close box or Escape of `form`: reads a text typed since the last reading; true when
    // the window may go (nothing refused by this reading). The caller then unloads the window
    // and brings the results up to date.
    bool may_close(platform::Form& form);

private:
    platform::Control* field_ = nullptr;
    std::function<void()> warn_;
    std::size_t shown_at_ = 0;  // messages shown when the refusal was told
};

// After a window that takes input has gone: when a refused or unreadable text left the results
// marked out of date, they are computed again from what the model holds.
void Bring_results_up_to_date();

}  // namespace tovran
