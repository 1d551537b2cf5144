// Writes the game's sounds into a program folder: the synthesiser parameter files and
// composed WAV clips of every effect, the music tracks as Ogg Vorbis (through oggenc),
// and data/sound.xml naming them all.
//   make_sounds <program folder>
#include "engine/Synth.h"
#include "platform/OggReader.h"
#include "tools/sounds/Effects.h"
#include "tools/sounds/MusicMaker.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;
using namespace sounds;

namespace {
// oggenc's lowest quality setting is plenty for our small synthetic tracks.
constexpr const char* kOggQuality = "0";

// Low byte first whatever the machine's own byte order, as WAV requires: 0x1234 is written as 34
// 12.
void Put16(std::string& s, uint16_t v)
{
    s += char(v & 0xFF);
    s += char(v >> 8);
}

void Put32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        s += char((v >> (8 * i)) & 0xFF);
}

std::vector<int16_t> ToPcm(const std::vector<float>& samples)
{
    std::vector<int16_t> pcm(samples.size());
    // The clamp has to come before the cast, because converting a float that does not fit an
    // int16_t is undefined. Scaling by 32767 keeps both sides even: -1 becomes -32767, and 0.5
    // becomes 16383 with the fraction dropped.
    for (size_t i = 0; i < samples.size(); i++)
        pcm[i] = int16_t(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
    return pcm;
}

// Builds a mono 16-bit PCM file in memory. The samples are packed first because the header needs
// their size in bytes.
std::string WavBytes(const std::vector<int16_t>& pcm, int rate)
{
    std::string data;
    for (int16_t s : pcm)
        Put16(data, uint16_t(s));
    std::string file = "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8
    // of the data chunk's header, then the samples. So 1000 samples give 2036.
    Put32(file, uint32_t(36 + data.size()));
    file += "WAVEfmt ";
    Put32(file, 16);
    Put16(file, 1);
    Put16(file, 1);
    Put32(file, uint32_t(rate));
    // Bytes per second: one channel of two-byte samples. The 2 below is the size of one frame and
    // the 16 the bits per sample, so these three change together.
    Put32(file, uint32_t(rate * 2));
    Put16(file, 2);
    Put16(file, 16);
    file += "data";
    Put32(file, uint32_t(data.size()));
    return file + data;
}

// Does not create folders, so the caller makes them first. A failed open also comes back as false.
bool WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

// Scales the patch so its loudest rendered sample sits at `target`.
SfxrParams Calibrated(SfxrParams p, float target)
{
    std::vector<float> rendered = Render(p);
    float peak = 0.0f;
    for (float s : rendered)
        peak = std::max(peak, std::fabs(s));
    // The volume is scaled by the ratio of wanted to measured peak: a peak of 0.25 with a target
    // of 0.5 doubles it. A patch that renders almost silent is left alone, since dividing by a
    // peak near zero would give a huge volume.
    if (peak > 0.001f)
        p.volume *= target / peak;
    return p;
}

// Leaves out values of 100. The two pitch bounds are written together even if only one differs.
// Each attribute brings its own leading space, so the result can be appended straight after
// another one.
std::string XmlAttributes(const Variant& v)
{
    std::string out;
    if (v.vol != 100)
        out += " vol=\"" + std::to_string(v.vol) + "\"";
    if (v.pitchLow != 100 || v.pitchHigh != 100)
        out += " pitchlow=\"" + std::to_string(v.pitchLow) + "\" pitchhigh=\"" + std::to_string(v.pitchHigh) + "\"";
    return out;
}

bool WriteEffects(const fs::path& soundDir, std::string& xml, size_t& bytes)
{
    fs::create_directories(soundDir / "fx");
    for (const Effect& effect : AllEffects()) {
        for (size_t i = 0; i < effect.variants.size(); i++) {
            const Variant& v = effect.variants[i];
            // The number is added only when there are several variants. Giving a single-variant
            // effect a second one therefore renames its first file, from "fx/x.wav" to
            // "fx/x_0.wav", and the old file is not removed.
            std::string base = "fx/" + effect.name + (effect.variants.size() > 1 ? "_" + std::to_string(i) : "");
            std::string file = base + (v.synth ? ".sfs" : ".wav");
            std::string content;
            if (v.synth) {
                // Synthesised effects are stored as parameters and not as samples, so their level
                // has to be set in the patch; clips are levelled in their samples.
                std::vector<uint8_t> encoded = SfxrEncode(Calibrated(v.patch, v.peak));
                content.assign(encoded.begin(), encoded.end());
            } else {
                // A copy, because Normalize changes the clip and the effect list is const here.
                Clip clip = v.clip;
                clip.Normalize(v.peak);
                content = WavBytes(ToPcm(clip.samples), kClipRate);
            }
            if (!WriteBytes(soundDir / file, content)) {
                std::fprintf(stderr, "make_sounds: cannot write %s\n", file.c_str());
                return false;
            }
            bytes += content.size();
            // Variants of one effect share the same n and differ in f.
            xml += "  <sound n=\"" + effect.name + "\" f=\"" + file + "\"" + XmlAttributes(v) + "/>\n";
        }
    }
    return true;
}

// Names the cached encodings: any change in the samples or in the WAV header gives another key.
uint64_t Fingerprint(const std::string& bytes)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes)
        h = (h ^ c) * 1099511628211ull;
    // The quality is mixed in as well, so changing kOggQuality does not bring back files encoded
    // with the old setting.
    for (char c : std::string(kOggQuality))
        h = (h ^ uint64_t(c)) * 1099511628211ull;
    return h;
}

// Encodes one track, or takes the earlier encoding of the very same samples from the
// cache beside the program folder (encoding is the slow part of the build's content step).
bool EncodeTrack(const std::string& wav, const fs::path& out, const fs::path& cacheDir)
{
    char key[32];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(Fingerprint(wav)));
    const fs::path cached = cacheDir / (out.stem().string() + "-" + key + ".ogg");
    std::error_code error;
    // If the copy fails, control falls through and the track is encoded as if it had not been
    // cached.
    if (fs::exists(cached, error)) {
        fs::copy_file(cached, out, fs::copy_options::overwrite_existing, error);
        if (!error)
            return true;
    }
    // Named after the track alone, with no key. Workers run at the same time, so track names must
    // be unique or two of them would write the same file.
    const fs::path wavPath = cacheDir / (out.stem().string() + ".wav");
    if (!WriteBytes(wavPath, wav))
        return false;
    // The single quotes keep paths with spaces together in the shell.
    std::string command = std::string("oggenc -Q -q ") + kOggQuality + " -o '" + out.string() + "' '" +
                          wavPath.string() + "'";
    bool encoded = std::system(command.c_str()) == 0;
    fs::remove(wavPath, error);
    // Only a successful encoding enters the cache. A failed copy into it is ignored: the track is
    // still good and is just encoded again next time.
    if (encoded)
        fs::copy_file(out, cached, fs::copy_options::overwrite_existing, error);
    return encoded;
}

// The encoder moves both ends of a file a little, so a join is judged on the
// decoded file: its jump from the last sample to the first, as a share of its
// 99th-percentile step between neighbours. Infinite when it does not decode.
double DecodedSeamShare(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    AudioSourceRef decoded = ReadOgg(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()));
    // With fewer than two frames there is no step between neighbours, and the percentile below
    // would index an empty list.
    if (!decoded || decoded->FrameCount() < 2)
        return std::numeric_limits<double>::infinity();
    const std::vector<int16_t>& s = decoded->samples;
    const size_t channels = size_t(decoded->channels);
    const size_t frames = size_t(decoded->FrameCount());
    std::vector<int> steps;
    // Samples are interleaved, so stepping by channels compares the first channel only.
    for (size_t i = 1; i < frames; i++)
        steps.push_back(std::abs(int(s[i * channels]) - int(s[(i - 1) * channels])));
    // For 1000 steps the index is 999 * 0.99, cut to 989. nth_element puts the right value at that
    // place without sorting the rest.
    auto typical = steps.begin() + long(double(steps.size() - 1) * 0.99);
    std::nth_element(steps.begin(), typical, steps.end());
    const int jump = std::abs(int(s[0]) - int(s[(frames - 1) * channels]));
    // The floor of 1 avoids dividing by zero on a silent or constant track. A jump of 30 against a
    // typical step of 60 gives 0.5.
    return double(jump) / double(std::max(*typical, 1));
}

// Encodes the track starting at its smoothest joins in turn, until the decoded
// seam is well inside the track's ordinary steps; otherwise keeps the best tried.
bool WriteTrack(const TrackStyle& style, const fs::path& out, const fs::path& cacheDir)
{
    constexpr size_t kJoinsTried = 4;
    constexpr double kGoodSeamShare = 0.5;
    const std::vector<float> loop = TrackRenderer(style).Render();
    const std::vector<size_t> joins = SmoothJoins(loop, kJoinsTried);
    // Each attempt overwrites the same output file, so after the loop it holds the last join
    // tried, not the best.
    auto encode = [&](size_t join) {
        return EncodeTrack(WavBytes(ToPcm(StartingAt(loop, join)), kMusicRate), out, cacheDir);
    };
    size_t best = 0;
    double bestShare = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < joins.size(); i++) {
        if (!encode(joins[i]))
            return false;
        const double share = DecodedSeamShare(out);
        // Good enough: the file just written stays and the remaining joins are not tried.
        if (share <= kGoodSeamShare)
            return true;
        if (share < bestShare) {
            bestShare = share;
            best = i;
        }
    }
    std::fprintf(stderr, "make_sounds: %s joins at %.2f of its typical step\n", style.name, bestShare);
    // When the best join was the last one tried, the file is already in place. Otherwise it is
    // encoded again, which normally just copies it back from the cache: with four joins and the
    // best at index 1, 2 is not 4, so that one is redone.
    return best + 1 == joins.size() || encode(joins[best]);
}

bool WriteMusic(const fs::path& soundDir, const fs::path& cacheDir, std::string& xml, size_t& bytes)
{
    // Both folders are made before the workers start, since these only write into them.
    fs::create_directories(soundDir / "music");
    fs::create_directories(cacheDir);
    const std::vector<TrackStyle> tracks = AllTracks();
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; w++) {
        workers.emplace_back([&] {
            // next++ is atomic, so each index goes to exactly one worker and a free worker takes
            // the next track whatever the others are doing.
            for (size_t i = next++; i < tracks.size(); i = next++) {
                fs::path out = soundDir / "music" / (std::string(tracks[i].name) + ".ogg");
                if (!WriteTrack(tracks[i], out, cacheDir)) {
                    std::fprintf(stderr, "make_sounds: cannot encode %s (is oggenc installed?)\n", tracks[i].name);
                    // The worker goes on with further tracks, so one run reports all the tracks
                    // that fail.
                    failed = true;
                }
            }
        });
    }
    // The threads use this function's locals by reference, so they must be joined before it
    // returns.
    for (std::thread& t : workers)
        t.join();
    if (failed)
        return false;
    // The entries are added after the join and in list order, so sound.xml does not depend on
    // which track finished first.
    for (const TrackStyle& track : tracks) {
        std::string file = std::string("music/") + track.name + ".ogg";
        bytes += size_t(fs::file_size(soundDir / file));
        xml += "  <music n=\"" + std::string(track.name) + "\" f=\"" + file + "\"/>\n";
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_sounds <program folder>\n");
        return 1;
    }
    const fs::path game = argv[1];
    const fs::path soundDir = game / "sound";
    // Expects the folder without a trailing slash; with one, parent_path gives the folder itself
    // and the cache would land inside it.
    const fs::path cacheDir = game.parent_path() / "make_sounds_cache";
    fs::create_directories(game / "data");
    std::string xml = "<?xml version=\"1.0\" ?>\n<sounds>\n";
    size_t effectBytes = 0, musicBytes = 0;
    // The order of the two calls is the order in the XML, and the music is not started when an
    // effect could not be written.
    if (!WriteEffects(soundDir, xml, effectBytes) || !WriteMusic(soundDir, cacheDir, xml, musicBytes))
        return 1;
    xml += "</sounds>\n";
    // Written last, so a run that fails earlier does not leave a new list naming files it never
    // made.
    if (!WriteBytes(game / "data" / "sound.xml", xml)) {
        std::fprintf(stderr, "make_sounds: cannot write sound.xml\n");
        return 1;
    }
    std::printf("make_sounds: effects %zu KB, music %zu KB\n", effectBytes / 1024, musicBytes / 1024);
    return 0;
}
