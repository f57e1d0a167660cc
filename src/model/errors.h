#pragma once
// Run-time errors that the input handlers trap, numbered as the program's messages know them.
#include <stdexcept>
#include <string>

namespace tovran {

constexpr int kErrOverflow = 6;
constexpr int kErrTypeMismatch = 13;

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const std::string& what) : std::runtime_error(what), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

}  // namespace tovran
