#pragma once
// Inputs that once made a reader misbehave, kept in tests/reproducers/. The part of
// each name before the first '-' names the reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::filesystem::path ReproducerFolder()
{
    return std::filesystem::path(TEST_SOURCE_DIR) / "tests" / "reproducers";
}

inline std::string ReadReproducer(const std::string& name)
{
    std::ifstream in(ReproducerFolder() / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names of every reproducer for one reader, sorted.
inline std::vector<std::string> ReproducersFor(const std::string& reader)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ReproducerFolder())) {
        std::string name = entry.path().filename().string();
        if (name.rfind(reader + "-", 0) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_FALSE(names.empty()) << reader;
    return names;
}
