/*
 * Writes and reads the pool's table in the same nested order, which is all that matches values to
 * entries.
 */
#include "engine/ByteStream.h"
#include "races/GenePool.h"

void WriteGenePool(const GenePool& pool)
{
    for (const auto& locus : pool.present)
        for (bool b : locus)
            ByteStream::WriteBool(b);
}

void ReadGenePool(GenePool& pool)
{
    for (auto& locus : pool.present)
        for (bool& b : locus)
            b = ByteStream::ReadBool();
}
