/*
 * Gives each test a temporary program folder and puts the engine's global state back afterwards.
 * SetUp saves the folder and settings before changing them, and TearDown shuts sound down before
 * restoring them and deleting the files. The Write methods create files below root. InitSound
 * isn't called here, so a test writes its files first and then loads them.
 */
#pragma once
// A program folder of our own for the sound tests, with sound on and mixing only
// when a test asks for it.
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Music.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "engine/Synth.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

class SoundTestFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedBase = App::baseDir;
        savedSound = Settings::sound;
        savedThreaded = Settings::soundThreaded;
        savedVolume = Settings::volume;
        savedMusic = Settings::music;
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() /
               ("fetlox_sound_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left, so no old sound.xml
        // is found.
        std::filesystem::remove_all(root);
        for (const char* folder : {"data", "sound", "save"})
            std::filesystem::create_directories(root / folder);
        SetProgramFolders(root.string() + "/");
        Settings::sound = true;
        Settings::soundThreaded = false;
        Settings::volume = 100;
        Settings::music = 100;
        // A fatal error must not wait for someone to close a box, or the death tests would hang.
        SetFatalErrorBoxEnabled(false);
    }

    void TearDown() override
    {
        // Undoes switches a test may have set, also when a failed ASSERT made it return early.
        DeferSoundEffects(false);
        ShutdownSound();
        ClearSoundTables();
        SetSoundSuspended(false);
        SetSoundView(-100.0f, 100.0f);
        SetMusicDecoder(nullptr);
        SetMusicThreadStarter(nullptr);
        SetProgramFolders(savedBase);
        Settings::sound = savedSound;
        Settings::soundThreaded = savedThreaded;
        Settings::volume = savedVolume;
        Settings::music = savedMusic;
        std::filesystem::remove_all(root);
    }

    void WriteFile(const std::string& relative, const std::string& bytes)
    {
        std::filesystem::path path = root / relative;
        // Lets a test name a file in a folder that doesn't exist yet, such as sound/fx.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    void WriteSoundXml(const std::string& children)
    {
        WriteFile("data/sound.xml", "<sounds>\n" + children + "</sounds>\n");
    }

    // A short synthesiser beep; `version` other than 102 makes an unreadable file.
    void WriteSynth(const std::string& name, int version = 102)
    {
        SfxrParams p;
        p.startFreq = 0.5f;
        p.lowPassCutoff = 1.0f;
        p.sustain = 0.05f;
        p.decay = 0.05f;
        std::vector<uint8_t> bytes = SfxrEncode(p);
        // The version is stored with its low byte first, so for values up to 255 changing this
        // byte is enough.
        bytes[0] = uint8_t(version);
        WriteFile("sound/" + name, std::string(bytes.begin(), bytes.end()));
    }

    // A mono 16-bit WAV of `frames` samples of one value.
    void WriteWav(const std::string& name, int frames, int16_t value = 1000)
    {
        // Writes the low byte first, as WAV requires, whatever the machine's own byte order.
        auto put32 = [](std::string& s, uint32_t v) { for (int i = 0; i < 4; i++) s += char(v >> (8 * i)); };
        auto put16 = [](std::string& s, uint16_t v) { s += char(v); s += char(v >> 8); };
        std::string body = "WAVEfmt ";
        put32(body, 16);
        put16(body, 1);
        put16(body, 1);
        put32(body, 44100);
        // Bytes per second: 44100 frames of one 16-bit channel, 44100 * 2 = 88200.
        put32(body, 88200);
        put16(body, 2);
        put16(body, 16);
        body += "data";
        put32(body, uint32_t(frames * 2));
        for (int i = 0; i < frames; i++)
            put16(body, uint16_t(value));
        std::string file = "RIFF";
        // The RIFF size leaves out its own 8 bytes: 36 + 2 * frames, so 4036 for 2000 frames in a
        // file of 4044 bytes.
        put32(file, uint32_t(body.size()));
        WriteFile("sound/" + name, file + body);
    }

    std::filesystem::path root;
    std::string savedBase;
    bool savedSound = true, savedThreaded = true;
    int savedVolume = 100, savedMusic = 100;
};
