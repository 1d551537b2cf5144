#include "platform/OggReader.h"
#include "tests/ReproducerFiles.h"

#include <gtest/gtest.h>

#include <chrono>

// Damaged Vorbis files that once freed wild pointers, leaked, shifted negative values
// or decoded for seconds into gigabytes: each is refused or gives a bounded track.
TEST(OggReproducers, EachIsRefusedOrBounded)
{
    for (const std::string& name : ReproducersFor("ogg")) {
        const std::string bytes = ReadReproducer(name);
        AudioSourceRef track = ReadOgg(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()));
        if (!track)
            continue;
        EXPECT_TRUE(track->channels == 1 || track->channels == 2) << name;
        EXPECT_EQ(track->samples.size() % size_t(track->channels), 0u) << name;
        EXPECT_LE(track->samples.size(), 32u * 1024u * 1024u) << name;
    }
}
