/*
 * Looks each element of a control array up once, at construction, so that indexing later only
 * checks the bounds and returns the stored control.
 */
#include "platform/window_ui.h"

#include <stdexcept>

namespace tovran::platform {

ControlArray::ControlArray(const Form& f, const std::string& name, int lower, int upper)
    : name_(name), form_name_(f.name()), lower_(lower) {
    for (int i = lower; i <= upper; ++i) elements_.push_back(&f.ctl(name, i));
}

Control& ControlArray::operator[](int index) const {
    if (index < lower_ || index > upper())
        throw std::out_of_range("no control " + name_ + "(" + std::to_string(index) + ") on " + form_name_);
    // Slots count from zero whatever lower is: with lower 1, the control Name(3) is in slot 2.
    return *elements_[static_cast<std::size_t>(index - lower_)];
}

}  // namespace tovran::platform
