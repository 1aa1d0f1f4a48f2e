#pragma once
// A fresh folder under the system's temporary folder, removed with its contents at the end,
// and environment variables set for the length of a test.
#include <optional>
#include <string>
#include <string_view>

class temp_folder {
public:
    temp_folder();
    ~temp_folder();
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const;  // path of a name inside the folder
    void write(std::string_view name, std::string_view contents) const;
    std::string read(std::string_view name) const;  // whole contents, "" when missing
    bool exists(std::string_view name) const;

private:
    std::string path_;
};

// Sets (or with none, unsets) an environment variable and restores it on leaving the scope.
class scoped_env {
public:
    scoped_env(const char* name, const char* value);
    ~scoped_env();
    scoped_env(const scoped_env&) = delete;
    scoped_env& operator=(const scoped_env&) = delete;

private:
    std::string name_;
    std::optional<std::string> saved_;
};
