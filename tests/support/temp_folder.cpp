/*
 * Gives a test its own folder and environment values, both undone on destruction so that later
 * tests start as before.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

temp_folder::temp_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cwtest-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the pattern then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

temp_folder::~temp_folder() {
    std::error_code ignored;
    // The error_code form reports a failed removal without throwing, which a destructor must not
    // do.
    std::filesystem::remove_all(path_, ignored);
}

std::string temp_folder::file(std::string_view name) const {
    return path_ + "/" + std::string(name);
}

void temp_folder::write(std::string_view name, std::string_view contents) const {
    std::ofstream out(file(name), std::ios::binary);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

// A file that cannot be opened reads as "".
std::string temp_folder::read(std::string_view name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

bool temp_folder::exists(std::string_view name) const {
    return std::filesystem::exists(file(name));
}

scoped_env::scoped_env(const char* name, const char* value) : name_(name) {
    // Copied before the change, since setenv may invalidate the pointer. An unset variable leaves
    // saved_ empty, which keeps it distinct from one set to "".
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
}

scoped_env::~scoped_env() {
    if (saved_) setenv(name_.c_str(), saved_->c_str(), 1);
    else unsetenv(name_.c_str());
}
