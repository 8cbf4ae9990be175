// Routines that write records need the results log: unit 1 goes to "oc.out" in a
// directory of the test's own.
#pragma once
#include "recordio/recordio.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

class WithLog : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        old_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("eclipta-lightcurve-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
        rio::connect(1, "oc.out");
    }
    static void TearDownTestSuite() {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }

  private:
    static inline std::filesystem::path old_, dir_;
};
