#pragma once
// The developer log switched on or off for a stretch of a test, its lines caught
// from standard error; the environment is put back as it was at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class DeveloperLogSwitch {
public:
    explicit DeveloperLogSwitch(bool on)
    {
        const char* value = std::getenv("FETLOX_LOG");
        hadValue = value != nullptr;
        saved = value ? value : "";
        if (on)
            setenv("FETLOX_LOG", "1", 1);
        else
            unsetenv("FETLOX_LOG");
        ::testing::internal::CaptureStderr();
    }
    ~DeveloperLogSwitch() { Finish(); }
    DeveloperLogSwitch(const DeveloperLogSwitch&) = delete;
    DeveloperLogSwitch& operator=(const DeveloperLogSwitch&) = delete;

    // Ends the capture; the lines logged since the start.
    const std::string& Finish()
    {
        if (capturing) {
            capturing = false;
            logged = ::testing::internal::GetCapturedStderr();
            if (hadValue)
                setenv("FETLOX_LOG", saved.c_str(), 1);
            else
                unsetenv("FETLOX_LOG");
        }
        return logged;
    }

private:
    bool capturing = true;
    bool hadValue = false;
    std::string saved;
    std::string logged;
};
