/*
 * Moves a genome to and from the byte stream through a local buffer of one byte per locus.
 */
#include "creatures/GenomePack.h"

#include "engine/ByteStream.h"

namespace {

uint8_t AlleleFromField(int field)
{
    return field >= 1 && field <= kAlleleCount ? uint8_t(field - 1) : 0;
}

} // namespace

void PackGenome(const Genome* g)
{
    uint8_t packed[kLocusCount];
    for (int locus = 0; locus < kLocusCount; ++locus) {
        int a = ReduceAllele(AlleleA(g, locus));
        int b = ReduceAllele(AlleleB(g, locus));
        // Alleles 2 and 1 pack as 3 | 2 << 3 = 19; unpacking takes 19 & 7 = 3 and 19 >> 3 = 2 and
        // subtracts one from each.
        packed[locus] = uint8_t((a + 1) | ((b + 1) << 3));
    }
    ByteStream::WriteBytes(packed, kLocusCount);
}

void UnpackGenome(Genome* g)
{
    // Zeroed so that a byte the read leaves unfilled decodes as allele 0.
    uint8_t packed[kLocusCount] = {};
    ByteStream::ReadBytes(packed, kLocusCount);
    for (int locus = 0; locus < kLocusCount; ++locus) {
        g->alleles[locus] = AlleleFromField(packed[locus] & 7);
        g->alleles[kLocusCount + locus] = AlleleFromField((packed[locus] >> 3) & 7);
    }
}
