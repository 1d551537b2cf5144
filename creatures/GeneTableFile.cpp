// genes.xml: one element per locus with its mix percent, scale, four allele
// values (times the scale) and the letters shown for the four codes.
#include "creatures/GeneTable.h"

#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/XmlPrint.h"
#include "engine/XmlText.h"
#include "platform/ReplaceFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tinyxml.h>

namespace {
// The position in this list is the allele code, for reading and writing alike.
const char* const kValueAttributes[kAlleleCount] = {"g0", "g1", "g2", "g3"};
// Stored allele values are clamped to this, exact as a float and far below the int
// range, so that saving (scale times value) cannot overflow.
constexpr int kMaxStoredValue = 10000000;

// Any character other than C, T or A, lower case included, counts as G. "GATX" therefore holds G
// twice and is turned down by ReadLetters as a duplicate.
int LetterIndex(char letter)
{
    switch (letter) {
    case 'C':
        return kLetterC;
    case 'T':
        return kLetterT;
    case 'A':
        return kLetterA;
    default:
        return kLetterG;
    }
}

// The position in the attribute is the allele code and the character its letter: "TGCA" stores 2,
// 0, 3, 1. Four characters without a repeat are always a permutation, which LetterToAllele relies
// on.
void ReadLetters(const TiXmlElement* element, int locus, const char* name)
{
    int32_t* row = NucLetterMap[locus];
    const char* letters = element->Attribute("n");
    bool complete = letters && std::strlen(letters) == kAlleleCount;
    if (complete) {
        bool used[kAlleleCount] = {};
        for (int k = 0; k < kAlleleCount; k++) {
            row[k] = LetterIndex(letters[k]);
            // Tested before the letter is marked as used, or every letter would count as its own
            // duplicate.
            complete = complete && !used[row[k]];
            used[row[k]] = true;
        }
    }
    if (!complete) {
        // Starts again from 0, 1, 2, 3 so that no duplicate from a rejected attribute survives
        // into the shuffled row.
        for (int k = 0; k < kAlleleCount; k++)
            row[k] = k;
        Shuffle(row, kAlleleCount);
        Log("nuc letter map incomplete for %s", name);
    }
}

void ReadGeneElement(const TiXmlElement* element)
{
    const char* name = element->Attribute("name");
    // A std::string cannot be built from a null pointer, so a missing name is looked up as an
    // empty one.
    if (!name)
        name = "";
    int locus = GeneIndex(name);
    if (locus < 0)
        return;
    GeneInfo& row = GeneTable[locus];
    int value = 0;
    if (element->QueryIntAttribute("m", &value) == TIXML_SUCCESS) {
        // Within 0..100 the blended trait stays between the two allele values.
        row.m = std::clamp(value, 0, 100);
        if (row.m != value)
            Log("genes.xml: mix %d of %s clamped to %d", value, name, row.m);
    }
    // A scale below 1 would divide the values by zero or flip their sign.
    if (element->QueryIntAttribute("s", &value) == TIXML_SUCCESS) {
        if (value >= 1)
            row.s = value;
        else
            Log("genes.xml: scale %d of %s ignored", value, name);
    }
    // Runs after the scale is read, because the division uses it: s = 100 and g1 = 250 store 2.5
    // in g[1].
    for (int k = 0; k < kAlleleCount; k++) {
        int stored = 0;
        // A missing or unreadable attribute leaves stored at 0, so the value becomes 0, whereas a
        // missing m or s keeps what the row had.
        element->QueryIntAttribute(kValueAttributes[k], &stored);
        stored = std::clamp(stored, -kMaxStoredValue, kMaxStoredValue);
        row.g[k] = static_cast<float>(stored) / static_cast<float>(row.s);
    }
    ReadLetters(element, locus, name);
}

TiXmlDocument GeneTableDocument()
{
    TiXmlDocument doc;
    TiXmlElement root("exp");
    for (int i = 0; i < kLocusCount; i++) {
        const GeneInfo& row = GeneTable[i];
        TiXmlElement gene("gene");
        gene.SetAttribute("name", GeneNames[i]);
        gene.SetAttribute("m", row.m);
        gene.SetAttribute("s", row.s);
        for (int k = 0; k < kAlleleCount; k++)
            gene.SetAttribute(kValueAttributes[k], static_cast<int>(std::trunc(row.s * row.g[k])));
        // The extra element stays zero and ends the string.
        char letters[kAlleleCount + 1] = {};
        for (int k = 0; k < kAlleleCount; k++)
            letters[k] = kLetters[NucLetterMap[i][k] & 3];
        gene.SetAttribute("n", letters);
        // TinyXML inserts a copy, so the attributes must all be set by now; for the same reason
        // root joins the document only after the loop.
        root.InsertEndChild(gene);
    }
    doc.InsertEndChild(root);
    return doc;
}
} // namespace

void ReadGeneTableXml(const char* text)
{
    TiXmlDocument doc;
    std::string why;
    // A parse error is only logged; whatever elements the document still holds are read below.
    if (!ParseXml(doc, text, &why))
        Log("genes.xml: %s", why.c_str());
    const TiXmlElement* root = doc.FirstChildElement();
    if (!root)
        return;
    // Tags are not compared: each child of the root is tried by its name attribute. If two name
    // the same gene, the later one overwrites the values.
    for (const TiXmlElement* element = root->FirstChildElement(); element; element = element->NextSiblingElement())
        ReadGeneElement(element);
}

void LoadGeneTable()
{
    // The gene names must be loaded before this, since elements find their locus through
    // GeneIndex. The reset gives loci absent from the file their defaults.
    ResetGeneTable();
    std::memset(NucLetterMap, 0, sizeof NucLetterMap);
    int size = 0;
    uint8_t* data = ReadDataFile("genes.xml", &size);
    if (!data)
        return; // defaults: every value 0, every letter G
    // Copying by size adds the terminating zero that the parser's C string needs, and lets the
    // file buffer be freed at once.
    std::string text(reinterpret_cast<const char*>(data), size);
    FreeFileData(data);
    ReadGeneTableXml(text.c_str());
    CheckChromoMap();
}

std::string GeneTableXml()
{
    return XmlDocumentText(GeneTableDocument(), XmlLayout::Indented);
}

bool SaveGeneTable()
{
    std::string why;
    if (WriteFileReplacing(DataFolder() + "genes.xml", GeneTableXml(), &why))
        return true;
    Log("genes.xml not written: %s", why.c_str());
    return false;
}
