// A fresh working directory per test, and files put into it.
#pragma once
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// Every test runs in a new, empty working directory, so the relative names given to put_file and
// file cannot meet another test's files. The process id separates processes and the counter
// separates tests within one. SetUp saves the old directory before moving, and TearDown returns to
// it before deleting the tree.
class InTempDir : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("eclipta-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    static void put_file(const std::string &name, const std::string &bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string file(const std::string &name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::filesystem::path old_, dir_;
    static inline int counter_ = 0;
};
