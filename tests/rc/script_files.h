// Test scripts on disk: each test writes its files into a folder of its own
// (tests run in parallel) and compiles them there.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tools/rc/compiled_script.h"

namespace rc_test {

class ScriptFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::path(::testing::TempDir()) / ("mqrc_" + std::to_string(getpid()) + "_" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& text)
    {
        const auto path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    rc::CompiledScript compile(const std::string& script) { return rc::CompileScript(write("test.rc", script), {}); }
    // The message of the script's first fault, "" when it compiles.
    std::string errorOf(const std::string& script)
    {
        try {
            compile(script);
        } catch (const rc::ScriptError& e) {
            return e.what();
        }
        return "";
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

}  // namespace rc_test
