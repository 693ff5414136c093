/*
 * Test fixture giving each test its own empty home folder, made with mkdtemp under the system temp
 * folder. While the test runs, HOME points at that folder and USERPROFILE is unset. SetUp saves
 * both variables first, and TearDown restores each one, unsetting any that was absent, then
 * deletes the folder. write_file and read_file move raw bytes, and write_file creates parent
 * folders as needed.
 */
#pragma once
// Each test gets an empty home folder of its own; HOME points at it and
// USERPROFILE is unset, both restored afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace mcp_kurulum_test {

namespace fs = std::filesystem;

class TempHome : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_home_ = read_env("HOME");
    saved_profile_ = read_env("USERPROFILE");
    std::string pattern = (fs::temp_directory_path() / "mcp-kurulum-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so afterwards pattern holds the created folder's name.
    // A failed ASSERT returns from SetUp before HOME is changed.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    home_ = pattern;
    ::setenv("HOME", home_.c_str(), 1);
    ::unsetenv("USERPROFILE");
  }

  void TearDown() override {
    restore_env("HOME", saved_home_);
    restore_env("USERPROFILE", saved_profile_);
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::error_code ignored;
    fs::remove_all(home_, ignored);
  }

  const fs::path& home() const { return home_; }
  fs::path support() const { return home_ / "Library/Application Support"; }

  static void write_file(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  static std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  static std::optional<std::string> read_env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static void restore_env(const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }

  fs::path home_;
  std::optional<std::string> saved_home_;
  std::optional<std::string> saved_profile_;
};

}  // namespace mcp_kurulum_test
