#pragma once
// The engine's error types. Every callback the engine makes catches std::exception, so these
// stop only the callback that met them.
#include <stdexcept>
#include <string>

namespace engine {

// An empty or destroyed object or component reference was used, or a required component is absent.
class MissingObjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A scene or template file could not be read: names the file, the JSON path and what was expected.
class SceneFileError : public std::runtime_error {
public:
    SceneFileError(std::string file, std::string jsonPath, std::string expected)
        : std::runtime_error(file + ": " + jsonPath + ": expected " + expected),
          file_(std::move(file)),
          path_(std::move(jsonPath)),
          expected_(std::move(expected)) {}
    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return path_; }
    const std::string& expected() const { return expected_; }

private:
    std::string file_, path_, expected_;
};

}  // namespace engine
