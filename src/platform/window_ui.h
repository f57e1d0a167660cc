#pragma once
// The controls of a window resolved once, by name, into a struct of references.
//
// Each window declares a struct that names its controls as members, the way a generated user
// interface class does:
//
//     struct ExampleUi {
//         explicit ExampleUi(platform::Form& f) : form(f) {}
//         platform::Form& form;
//         TOVRAN_UI_CONTROL(Txt_b1);         // platform::Control& Txt_b1, the control "Txt_b1"
//         TOVRAN_UI_ARRAY(Txtfelt, 0, 4);    // platform::ControlArray Txtfelt, "Txtfelt(0)".."Txtfelt(4)"
//     };
//
// The member's name is the control's name, written once, so a misspelt member does not
// compile, and building the struct on a window that lacks one of its controls, or one element
// of an array, throws std::out_of_range naming the control. The window builds its struct right
// after creating its controls, at start-up, and code reaches the controls through the members
// from then on; the platform keeps finding controls by name for the front end and the scenario
// runner.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace tovran::platform {

// The elements lower..upper of a control array, resolved once: element i is the control
// Name(i). Most arrays run from 0; a menu array may start at 1.
class ControlArray {
public:
    // Throws std::out_of_range naming the first element the window lacks.
    ControlArray(const Form& f, const std::string& name, int lower, int upper);

    // Element `index`; throws std::out_of_range naming "Name(index)" outside lower()..upper().
    Control& operator[](int index) const;
    int lower() const { return lower_; }
    int upper() const { return lower_ + size() - 1; }
    int size() const { return static_cast<int>(elements_.size()); }
    const std::string& name() const { return name_; }

    // The elements in index order.
    class iterator {
    public:
        explicit iterator(std::vector<Control*>::const_iterator it) : it_(it) {}
        Control& operator*() const { return **it_; }
        iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator==(const iterator&) const = default;

    private:
        std::vector<Control*>::const_iterator it_;
    };
    iterator begin() const { return iterator(elements_.begin()); }
    iterator end() const { return iterator(elements_.end()); }

private:
    std::string name_;
    std::string form_name_;
    int lower_;
    std::vector<Control*> elements_;
};

// A window that owns the struct of its controls. `build` creates the controls on the window and
// returns the struct resolved on it; it runs as soon as the Form itself exists, so the
// derived window's constructor finds every control in ui().
template <class Ui>
class FormWithUi : public Form {
public:
    Ui& ui() { return ui_; }
    const Ui& ui() const { return ui_; }

protected:
    template <class Build>
    FormWithUi(std::string name, Build&& build) : Form(std::move(name)), ui_(build(static_cast<Form&>(*this))) {}

private:
    Ui ui_;
};

// The struct of controls of a window built as FormWithUi<Ui>; null for no window or a window
// built otherwise.
template <class Ui>
Ui* ui_of(Form* f) {
    auto* w = dynamic_cast<FormWithUi<Ui>*>(f);
    return w ? &w->ui() : nullptr;
}

// The same for a window that has to have it: throws std::logic_error naming the window.
template <class Ui>
Ui& ui_of(Form& f) {
    if (Ui* ui = ui_of<Ui>(&f)) return *ui;
    throw std::logic_error("the window " + f.name() + " was built without its struct of controls");
}

}  // namespace tovran::platform

// A member of a window's struct: the single control, or the elements lower..upper of the control
// array, of the member's own name on the struct's `form` (a platform::Form& member declared
// before it).
#define TOVRAN_UI_CONTROL(name) ::tovran::platform::Control& name = form.ctl(#name)
#define TOVRAN_UI_ARRAY(name, lower, upper) ::tovran::platform::ControlArray name{form, #name, lower, upper}
