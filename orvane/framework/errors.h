#pragma once
// The framework's failures. Each carries only its short message; nothing in the framework
// catches them, so they reach whoever made the failing call.
#include <exception>
#include <stdexcept>
#include <string>

namespace Orvane::Common {

// A look-up by identifier found nothing: "id : " + identifier.
class KeyNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An argument was unusable (for example a key that is already present); `inner` is the failure
// that made it so, when there was one.
class ArgumentError : public std::invalid_argument {
public:
    explicit ArgumentError(const std::string& message, std::exception_ptr inner = nullptr)
        : std::invalid_argument(message), inner_(std::move(inner)) {}
    const std::exception_ptr& inner() const { return inner_; }

private:
    std::exception_ptr inner_;
};

// A required argument was absent; the message is the parameter's name.
class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(const std::string& parameter) : ArgumentError(parameter) {}
    std::string parameter() const { return what(); }
};

// Something that had to be present was not: the message names it.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An object is not of the type it was required to be.
class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IndexOutOfRangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The message of a duplicate key added to a table or map.
inline std::string duplicateKeyMessage(const std::string& key) {
    return "An item with the same key has already been added. Key: " + key;
}

}  // namespace Orvane::Common
