#pragma once
#include <stdexcept>
#include <string>

namespace ui {

// A misuse of the user-interface layer, or a test backend left in a state it cannot go on from
// (a modal form nobody answers). It is never turned into an error box: it passes every dispatch
// level and reaches the caller, so that a test fails loudly instead of hanging.
class UsageError : public std::logic_error {
public:
    explicit UsageError(const std::string& message) : std::logic_error(message) {}
};

// An operation the class library refuses at run time (focusing a hidden control, showing a
// visible form modally). Like any other exception in a handler it ends the event in the
// standard error box.
class InvalidOperation : public std::runtime_error {
public:
    explicit InvalidOperation(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace ui
