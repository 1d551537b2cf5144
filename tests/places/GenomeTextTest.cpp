// The genome's text form: what Copy writes, and how leniently Paste reads.
#include "places/GenomeText.h"

#include "../engine/MemoryClipboard.h"
#include "creatures/GeneTable.h"
#include "engine/Clipboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Letters per chromosome row, written out here instead of taken from the code under test. They sum
// to 240 loci, and each row appears once per copy, so a full text has 480 letters plus four bytes
// (two digits, colon, line feed) on each of its 40 lines.
const int kRowLengths[kChromosomeCount] = {10, 13, 13, 15, 11, 8, 11, 8, 11, 11,
                                           13, 15, 13, 11, 11, 13, 15, 11, 11, 16};

// NucLetterMap is global, so the fixture swaps in its own mapping for each test and puts the old
// one back afterwards.
class GenomeTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the loops overwrite it. savedMap is a true array, so sizeof covers the
        // whole table.
        std::memcpy(savedMap, NucLetterMap, sizeof savedMap);
        // A different letter order at each locus, so letters and alleles differ.
        for (int locus = 0; locus < kLocusCount; ++locus)
            for (int a = 0; a < kAlleleCount; ++a)
                NucLetterMap[locus][a] = (a + locus) % kAlleleCount;
    }
    // GoogleTest runs this even after a failed ASSERT in the test body, so the altered map does
    // not reach later tests.
    void TearDown() override { std::memcpy(NucLetterMap, savedMap, sizeof savedMap); }

    // The same seed always gives the same genome, and every allele lies in 0 to kAlleleCount - 1.
    static Genome Patterned(unsigned seed)
    {
        Genome g;
        for (int i = 0; i < kGenomeBytes; ++i) {
            // Unsigned arithmetic wraps by definition. The allele comes from the upper bits
            // because the low bits of such a generator repeat after very short periods.
            seed = seed * 1103515245u + 12345u;
            g.alleles[i] = static_cast<uint8_t>((seed >> 16) % kAlleleCount);
        }
        return g;
    }

    // Splits at line feeds and drops them. An unfinished last line is not returned but fails the
    // check below, which is an EXPECT because ASSERT needs a function returning void.
    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        EXPECT_EQ(start, text.size()) << "text does not end in a line feed";
        return lines;
    }

    int32_t savedMap[kLocusCount][kAlleleCount];
};

TEST_F(GenomeTextTest, CopyWritesFortyLinesOfTheChromosomeRows)
{
    const Genome g = Patterned(7);
    const std::string text = GenomeToText(g);
    ASSERT_EQ(text.size(), size_t(kGenomeTextBytes));
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), size_t(kGenomeTextLines));
    for (int i = 0; i < kGenomeTextLines; ++i) {
        const int row = i / 2;
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "%02d:", row);
        EXPECT_EQ(lines[i].substr(0, 3), prefix) << "line " << i;
        // Fatal on a mismatch, since the loop below indexes the line by this length.
        ASSERT_EQ(int(lines[i].size()) - 3, kRowLengths[row]) << "line " << i;
        const int copyOffset = (i % 2) * kLocusCount;
        for (int l = 0; l < kRowLengths[row]; ++l) {
            const int locus = chromoMap[row][l];
            const char expected = kLetters[NucLetterMap[locus][g.alleles[copyOffset + locus]]];
            EXPECT_EQ(lines[i][3 + l], expected) << "line " << i << " locus " << locus;
        }
    }
}

TEST_F(GenomeTextTest, AnUnsetAlleleStillWritesALetterAndTheTextKeepsItsSize)
{
    Genome g = Patterned(3);
    const int locus = chromoMap[5][2];
    g.alleles[locus] = kKeepAllele;
    // The last locus of the last row, in copy B, so an out-of-range allele is tried in both halves
    // of the genome.
    g.alleles[kLocusCount + chromoMap[19][15]] = 200;
    const std::string text = GenomeToText(g);
    ASSERT_EQ(text.size(), size_t(kGenomeTextBytes));
    EXPECT_EQ(text.find_first_not_of("0123456789:GATC\n"), std::string::npos);
    // Read back as the code it stands for modulo 4.
    Genome back = Patterned(99);
    ReadGenomeText(text, &back);
    EXPECT_EQ(back.alleles[locus], ReduceAllele(kKeepAllele));
    EXPECT_EQ(back.alleles[kLocusCount + chromoMap[19][15]], ReduceAllele(200));
}

TEST_F(GenomeTextTest, PasteOfCopyGivesTheSameGenome)
{
    for (unsigned seed : {1u, 2u, 12345u}) {
        const Genome original = Patterned(seed);
        // Starts from another pattern, so a byte the reader fails to write can show up as a
        // difference.
        Genome target = Patterned(seed + 1000);
        ReadGenomeText(GenomeToText(original), &target);
        EXPECT_EQ(std::memcmp(target.alleles, original.alleles, kGenomeBytes), 0) << seed;
    }
}

TEST_F(GenomeTextTest, LinesEndedByCarriageReturnsReadTheSame)
{
    const Genome original = Patterned(5);
    std::string crlf;
    for (char c : GenomeToText(original)) {
        // Each row is already complete when its carriage return comes, so no locus takes it. After
        // a short row it would count as a letter, as the "05:GAT\r\n" case below shows.
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    Genome target = Patterned(6);
    ReadGenomeText(crlf, &target);
    EXPECT_EQ(std::memcmp(target.alleles, original.alleles, kGenomeBytes), 0);
}

// What a pasted text should have written: letters from a row's first loci on.
struct Written {
    int row;
    std::string letters; // letter indices by the reader's rule
    // The first line for a row sets both copies; repeats then alternate, B first. With G, A and T
    // lines, G fills both, A replaces B and T replaces A, leaving T in A and A in B.
    bool copyA, copyB;
};

struct PasteCase {
    const char* name;
    std::string text;
    std::vector<Written> writes;
};

TEST_F(GenomeTextTest, PasteReadsLenientlyAndLeavesTheRestAlone)
{
    // An empty list means the genome must stay as it was. For "20:GATC" this also shows that the 0
    // is not taken up again as chromosome 0.
    const std::vector<PasteCase> cases = {
        {"lower case sets both copies", "00:gatcgatcga", {{0, "GATCGATCGA", true, true}}},
        {"a single digit is a number", "5:GATT", {{5, "GATT", true, true}}},
        {"chromosome 20 does not exist", "20:GATC", {}},
        {"third digit skipped, colon reads as T", "123:GG", {{12, "TGG", true, true}}},
        {"three bytes are too short", "5:G", {}},
        {"a short line changes only its loci", "03:GAT\n", {{3, "GAT", true, true}}},
        {"a carriage return reads as A", "05:GAT\r\n", {{5, "GATA", true, true}}},
        {"space reads as G, byte E2 as T", "06: \xE2", {{6, "GT", true, true}}},
        {"second line sets copy B, third copy A again",
         "07:GGGGGGGG\n07:AAAAAAAA\n07:TTTTTTTT\n",
         {{7, "TTTTTTTT", true, false}, {7, "AAAAAAAA", false, true}}},
        {"fourth line copy B, fifth copy A",
         "07:GGGGGGGG\n07:AAAAAAAA\n07:TTTTTTTT\n07:CCCCCCCC\n07:AGAGAGAG\n",
         {{7, "AGAGAGAG", true, false}, {7, "CCCCCCCC", false, true}}},
        {"a digit after a complete row starts a number", "05:CCCCCCCCxx01:TT",
         {{5, "CCCCCCCC", true, true}, {1, "TT", true, true}}},
        {"letters past a complete row are not used", "05:GGGGGGGGAAAA", {{5, "GGGGGGGG", true, true}}},
        {"a number in the last three bytes is not read", "    5:G", {}},
    };
    for (const PasteCase& c : cases) {
        const Genome before = Patterned(42);
        // Starts equal to the genome pasted into, so comparing every byte also catches writes
        // outside the listed loci.
        Genome expected = before;
        for (const Written& w : c.writes) {
            for (size_t l = 0; l < w.letters.size(); ++l) {
                const int locus = chromoMap[w.row][l];
                // Each letter in the table must occur in kLetters, or strchr returns null and the
                // index is meaningless.
                const int letter = int(std::strchr(kLetters, w.letters[l]) - kLetters);
                // The map differs by locus, so one repeated letter stands for different alleles
                // along a row.
                const uint8_t allele = uint8_t(LetterToAllele(locus, letter));
                if (w.copyA)
                    expected.alleles[locus] = allele;
                if (w.copyB)
                    expected.alleles[kLocusCount + locus] = allele;
            }
        }
        Genome got = before;
        ReadGenomeText(c.text, &got);
        for (int i = 0; i < kGenomeBytes; ++i)
            ASSERT_EQ(int(got.alleles[i]), int(expected.alleles[i]))
                << c.name << ": byte " << i << (i < kLocusCount ? " (copy A)" : " (copy B)");
    }
}

TEST_F(GenomeTextTest, ClipboardFailuresAreReportedAndLeaveTheGenomeAlone)
{
    MemoryClipboard clipboard;
    const Genome original = Patterned(11);
    Genome target = Patterned(12);
    const Genome untouched = target;

    EXPECT_FALSE(PasteGenomeText(clipboard, &target)) << "empty clipboard";
    EXPECT_EQ(std::memcmp(target.alleles, untouched.alleles, kGenomeBytes), 0);

    clipboard.refuse = true;
    EXPECT_FALSE(CopyGenomeText(original, clipboard));
    // A refused copy must not leave text behind.
    EXPECT_FALSE(clipboard.holdsText);

    clipboard.refuse = false;
    ASSERT_TRUE(CopyGenomeText(original, clipboard));
    EXPECT_EQ(clipboard.text, GenomeToText(original));

    // The clipboard still holds the text copied above, so this paste can fail only because reading
    // is refused, unlike the empty case at the start.
    clipboard.refuse = true;
    EXPECT_FALSE(PasteGenomeText(clipboard, &target)) << "clipboard cannot be read";
    EXPECT_EQ(std::memcmp(target.alleles, untouched.alleles, kGenomeBytes), 0);

    clipboard.refuse = false;
    EXPECT_TRUE(PasteGenomeText(clipboard, &target));
    EXPECT_EQ(std::memcmp(target.alleles, original.alleles, kGenomeBytes), 0);
}

TEST_F(GenomeTextTest, RoundTripThroughTheSystemClipboard)
{
    // Without an X display there is no desktop clipboard to test, so the test is skipped, not
    // failed.
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    // SDL's clipboard functions need the video subsystem running.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const Genome original = Patterned(21);
    Genome target = Patterned(22);
    ASSERT_TRUE(CopyGenomeText(original, GameClipboard()));
    std::string onClipboard;
    ASSERT_TRUE(GameClipboard().GetText(onClipboard));
    // Checked before pasting, so a fault in writing is told apart from one in reading.
    EXPECT_EQ(onClipboard, GenomeToText(original));
    ASSERT_TRUE(PasteGenomeText(GameClipboard(), &target));
    EXPECT_EQ(std::memcmp(target.alleles, original.alleles, kGenomeBytes), 0);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
