/*
 * Builds WAV files byte by byte in memory and hands them to the readers, then spoils them in one
 * way at a time. A good file must give back its channels, rate and samples; a damaged or
 * unsupported one must give an empty reference. The Ogg reader is checked for refusals only, with
 * the WAV builder supplying one of the wrong inputs.
 */
#include "platform/OggReader.h"
#include "platform/WavReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
// Low byte first whatever the machine's own order: 22050 is 0x5622 and becomes 22 56 00 00.
void Put32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        s += char(v >> (8 * i));
}

void Put16(std::string& s, uint16_t v)
{
    s += char(v);
    s += char(v >> 8);
}

// A WAV file with an optional extra chunk before the samples.
std::string Wav(int channels, int bits, const std::vector<int16_t>& samples, bool extraChunk = false,
                int rate = 22050)
{
    // The body starts at "WAVE" because the RIFF size counts everything after the size field
    // itself.
    std::string body = "WAVE";
    body += "fmt ";
    Put32(body, 16);
    Put16(body, 1);
    Put16(body, uint16_t(channels));
    Put32(body, uint32_t(rate));
    Put32(body, uint32_t(rate * channels * bits / 8));
    Put16(body, uint16_t(channels * bits / 8));
    Put16(body, uint16_t(bits));
    if (extraChunk) {
        body += "LIST";
        // The size says 3 although four bytes follow: a reader that forgets the padding looks for
        // the next chunk one byte too early.
        Put32(body, 3);
        body += "abc";
        body += '\0';  // padding to an even size
    }
    body += "data";
    // Two bytes a sample whatever bits says, so the 8-bit case differs from a good file in its
    // format fields alone.
    Put32(body, uint32_t(samples.size() * 2));
    for (int16_t s : samples)
        Put16(body, uint16_t(s));
    std::string file = "RIFF";
    Put32(file, uint32_t(body.size()));
    return file + body;
}

AudioSourceRef ReadWavText(const std::string& bytes)
{
    return ReadWav(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()));
}
} // namespace

TEST(WavReader, ReadsMonoAndStereoPcm)
{
    AudioSourceRef mono = ReadWavText(Wav(1, 16, {1, -2, 32767}));
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->channels, 1);
    EXPECT_EQ(mono->sampleRate, 22050);
    EXPECT_EQ(mono->samples, (std::vector<int16_t>{1, -2, 32767}));

    AudioSourceRef stereo = ReadWavText(Wav(2, 16, {5, 6, -7, -8}, true));
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->channels, 2);
    EXPECT_EQ(stereo->FrameCount(), 2);
    EXPECT_EQ(stereo->samples, (std::vector<int16_t>{5, 6, -7, -8}));
}

TEST(WavReader, RefusesDamagedOrUnplayableFiles)
{
    const std::string good = Wav(1, 16, {1, 2, 3, 4});
    std::string noFormat = good;
    // Offset 12 is the id of the first chunk, after "RIFF", the size and "WAVE".
    std::memcpy(&noFormat[12], "junk", 4);
    std::string wrongMagic = good;
    wrongMagic[0] = 'X';
    // The cut at 30 bytes leaves 10 of the 16 format bytes, which start at offset 20.
    const std::string cases[] = {
        "",
        "RIFF",
        wrongMagic,
        good.substr(0, good.size() - 3),  // samples cut off
        good.substr(0, 30),               // format chunk cut off
        noFormat,                         // samples without a format
        Wav(1, 8, {1, 2}),                // 8-bit
        Wav(3, 16, {1, 2, 3}),            // three channels
        Wav(1, 16, {1}, false, 0),        // no rate
    };
    for (const std::string& bytes : cases)
        EXPECT_FALSE(ReadWavText(bytes)) << bytes.size();
    EXPECT_FALSE(ReadWav(nullptr, 10));
}

TEST(OggReader, RefusesBytesThatAreNotVorbis)
{
    const std::string wav = Wav(1, 16, {1, 2, 3});
    std::string fakeOgg = "OggS";
    // The right four letters followed by junk: the reader must look further than the magic.
    fakeOgg.append(200, '\x01');
    for (const std::string& bytes : {std::string(), wav, fakeOgg})
        EXPECT_FALSE(ReadOgg(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())));
    EXPECT_FALSE(ReadOgg(nullptr, 100));
}
