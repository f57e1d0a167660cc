/*
 * Wraps the rule's callbacks in read to learn whether the rule judged the number and whether it
 * accepted it; a refusal keeps the field, its warning and the count of messages shown then, which
 * keeps_open and may_close compare later.
 */
#include "windows/design/refused_entry.h"

#include "model/program.h"

namespace tovran {

namespace {

std::size_t Messages_shown() { return platform::platform().shown_messages().size(); }

}  // namespace

void RefusedEntry::read(platform::Control& field, FieldRule rule) {
    bool judged = false, accepted = false;
    if (rule.accept) {
        auto accept = rule.accept;
        // Set only when the rule judges a parsed number, so a refusal with judged still false gets
        // the generic mismatch warning.
        rule.accept = [&judged, accept](float v) {
            judged = true;
            return accept(v);
        };
    }
    auto on_accept = rule.on_accept;
    rule.on_accept = [&accepted, on_accept] {
        accepted = true;
        if (on_accept) on_accept();
    };
    Field_lost_focus(field, rule);
    if (accepted) {
        // Only a refusal of this same field is forgotten; one standing on another field stays.
        if (field_ == &field) field_ = nullptr;
        return;
    }
    // Refused by its rule, or not a number at all.
    field_ = &field;
    warn_ = judged ? rule.warn : std::function<void()>([] { Show_input_mismatch(); });
    shown_at_ = Messages_shown();
}

bool RefusedEntry::keeps_open() {
    if (!field_) return false;
    platform::Control& field = *field_;
    // A field that cannot take the focus drops the refusal.
    if (!field.can_focus()) {
        field_ = nullptr;
        return false;
    }
    // Another message came after the refusal, so the warning is repeated and the count taken again
    // after it.
    if (Messages_shown() != shown_at_) {
        if (warn_) warn_();
        shown_at_ = Messages_shown();
    }
    auto& p = platform::platform();
    if (p.focus() != &field) p.set_focus(&field);
    field.set_back_color(kFieldFocus);
    return true;
}

bool RefusedEntry::may_close(platform::Form& form) {
    auto& p = platform::platform();
    platform::Control* focus = p.focus();
    if (!focus || focus->form() != &form) return true;
    const std::size_t before = Messages_shown();
    // A text already read (accepted, or refused and told) goes with the window; anything typed
    // since is read now.
    p.hide_focus_in(form);
    // shown_at_ above before means this very reading refused the text; an older refusal lets the
    // window go.
    if (field_ && shown_at_ > before) return !keeps_open();
    return true;
}

void Bring_results_up_to_date() {
    if (!Results_are_current()) Run_design_calculation();
}

}  // namespace tovran
