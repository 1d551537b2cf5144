/*
 * Turns pop.xml into a flat list of weight tables and draws genomes from them. Reading walks the
 * XML tree: each nested population starts from a copy of its parent's table, overrides the genes
 * it lists and is stored in Populations, while PopulationIndex maps names to positions there.
 * Parents are held as positions too, so records must not be reordered or removed singly. Drawing
 * and mismatch scoring look a population up by name and put its codes through PopWeight. Saving
 * rebuilds the tree from the parent links and writes only the genes a population set itself.
 */
#include "creatures/Population.h"

#include "creatures/GeneTable.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/XmlPrint.h"
#include "engine/XmlText.h"
#include "platform/ReplaceFile.h"

#include <tinyxml.h>

std::vector<Population> Populations;
std::map<std::string, int> PopulationIndex;

namespace {
const int kPopWeight[kPopWeightCodes] = {0,  20, 19, 18, 17, 16, 15, 14, 13, 12, 11,
                                         10, 9,  8,  7,  6,  5,  4,  3,  2,  1};

const char* const kWeightAttributes[kAlleleCount] = {"p0", "p1", "p2", "p3"};

Population TopLevelStart()
{
    Population p;
    // Both are placeholders: ReadPopulationElement sets the real index and parent.
    p.index = 0;
    p.parent = 0;
    for (auto& locus : p.weights)
        locus[0] = 1; // allele 0 for certain
    return p;
}

void ReadGeneWeights(const TiXmlElement* gene, Population& p)
{
    const char* name = gene->Attribute("name");
    int locus = GeneIndex(name ? name : "");
    // A gene the table does not know is skipped and kept nowhere, so it is also absent from the
    // file after a save.
    if (locus < 0)
        return;
    p.inherited[locus] = 0;
    for (int k = 0; k < kAlleleCount; k++) {
        // Starts at 0 because an absent attribute leaves code untouched. A gene element therefore
        // replaces all four weights: p0 of 3 alone gives 3, 0, 0, 0, with nothing left of the
        // parent's.
        int code = 0;
        gene->QueryIntAttribute(kWeightAttributes[k], &code);
        p.weights[locus][k] = code;
    }
}

// The reader recurses with a 4 KB record per level; the game's tree is three deep.
constexpr int kMaxPopulationDepth = 64;

// p is this population's working record, starting as a copy of its parent as the
// parent stood when this element was met.
void ReadPopulationElement(const TiXmlElement* element, Population p, int parentIndex, int depth)
{
    // Top-level populations come in at depth 1, so 64 levels pass and the 65th stops the program.
    if (depth > kMaxPopulationDepth)
        FatalError("pop.xml: populations nested more than %d deep", kMaxPopulationDepth);
    // Without a name attribute the population keeps the name copied from its parent.
    if (const char* name = element->Attribute("name"))
        p.name = name;
    p.parent = parentIndex;
    p.index = static_cast<int32_t>(Populations.size());
    Populations.emplace_back(); // reserves the index before nested populations
    // The copy carries the parent's flags, which would make the parent's genes count as this
    // population's own when saving. ReadGeneWeights clears the flag again for the genes listed
    // here.
    for (auto& flag : p.inherited)
        flag = 1;
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        // Any other tag is taken for a nested population, whatever it is called.
        if (child->ValueStr() == "gene")
            ReadGeneWeights(child, p);
        else
            ReadPopulationElement(child, p, p.index, depth + 1);
    }
    // Stored by index, not through a reference taken earlier: nested populations grow the vector
    // and may move its records.
    Populations[p.index] = p;
    // Registered after its children: a nested population without a name of its
    // own is found first under its parent's name.
    PopulationIndex.emplace(p.name, p.index);
}

// Puts a population's own genes before its nested populations, so that reading the file back,
// which copies the parent as it stands at that point, hands those genes down.
void WritePopulationElement(TiXmlNode* parentNode, int index)
{
    const Population& p = Populations[index];
    TiXmlElement element("pop");
    element.SetAttribute("name", p.name);
    for (int locus = 0; locus < kLocusCount; locus++) {
        if (p.inherited[locus] != 0)
            continue;
        TiXmlElement gene("gene");
        gene.SetAttribute("name", GeneNames[locus]);
        for (int k = 0; k < kAlleleCount; k++)
            if (p.weights[locus][k] > 0)
                gene.SetAttribute(kWeightAttributes[k], p.weights[locus][k]);
        element.InsertEndChild(gene);
    }
    // Children are found by their parent index; going through the list in ascending order keeps
    // siblings in the order they were read.
    for (const Population& child : Populations)
        if (child.parent == index)
            WritePopulationElement(&element, child.index);
    // InsertEndChild stores a copy, so the element has to be complete, children included, by now.
    parentNode->InsertEndChild(element);
}

TiXmlDocument PopulationsDocument()
{
    TiXmlDocument doc;
    TiXmlElement root("pops");
    // Every top-level population, not only the first, so that nothing is lost
    // when the file is written back.
    for (const Population& p : Populations)
        if (p.parent == -1)
            WritePopulationElement(&root, p.index);
    doc.InsertEndChild(root);
    return doc;
}

const Population& FindPopulation(const std::string& popName)
{
    // When a name occurs twice this finds the population registered first, since emplace does not
    // overwrite an entry.
    auto found = PopulationIndex.find(popName);
    if (found == PopulationIndex.end())
        FatalError("pop not found %s", popName.c_str());
    int index = found->second;
    // A record must sit at the position its own index names, because the name map and the parent
    // links rely on it.
    if (index < 0 || index >= static_cast<int>(Populations.size()) || Populations[index].index != index)
        FatalError("Bad Pop %d", index);
    return Populations[index];
}
} // namespace

int PopWeight(int code)
{
    return code >= 0 && code < kPopWeightCodes ? kPopWeight[code] : 0;
}

void ReadPopulationsXml(const char* text)
{
    Populations.clear();
    PopulationIndex.clear();
    // A tree nested that deep is no population tree: stopped like one nested too deep.
    if (XmlNesting(text) > kMaxXmlNesting)
        FatalError("pop.xml: elements nested more than %d deep", kMaxXmlNesting);
    TiXmlDocument doc;
    std::string why;
    // A parse error is only logged: if the document still has a root element, its children are
    // read, and without one the list stays empty.
    if (!ParseXml(doc, text, &why))
        Log("pop.xml: %s", why.c_str());
    const TiXmlElement* root = doc.RootElement();
    if (!root)
        return;
    for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement())
        ReadPopulationElement(child, TopLevelStart(), -1, 1);
}

void LoadPopulations()
{
    int size = 0;
    uint8_t* data = ReadDataFile("pop.xml", &size);
    if (!data)
        FatalError("pop.xml load fail");
    // Copied with its length because ReadPopulationsXml wants zero-terminated text; the raw buffer
    // can then be released before parsing.
    std::string text(reinterpret_cast<const char*>(data), size);
    FreeFileData(data);
    ReadPopulationsXml(text.c_str());
}

std::string PopulationsXml()
{
    return XmlDocumentText(PopulationsDocument(), XmlLayout::Indented);
}

bool SavePopulations()
{
    std::string why;
    if (WriteFileReplacing(DataFolder() + "pop.xml", PopulationsXml(), &why))
        return true;
    Log("pop.xml not written: %s", why.c_str());
    return false;
}

void GenomeFromPopulation(Genome* out, const std::string& popName)
{
    const Population& p = FindPopulation(popName);
    for (int copy = 0; copy < 2; copy++) {
        for (int locus = 0; locus < kLocusCount; locus++) {
            const int32_t* codes = p.weights[locus];
            int sum = 0;
            for (int k = 0; k < kAlleleCount; k++)
                sum += PopWeight(codes[k]);
            int allele = 0;
            // With a weight sum of 0 no random number is taken and the locus gets allele 0.
            if (sum > 0) {
                int r = RandomInt(sum);
                // Codes 1, 20, 0, 0 weigh 20, 1, 0, 0 with sum 21. A draw of 19 falls below 0 at
                // allele 0; a draw of 20 is 0 there and -1 at allele 1. A zero weight leaves r as
                // it was, so that allele is not picked.
                for (int k = 0; k < kAlleleCount; k++) {
                    r -= PopWeight(codes[k]);
                    if (r < 0) {
                        allele = k;
                        break;
                    }
                }
            }
            out->alleles[copy * kLocusCount + locus] = static_cast<uint8_t>(allele);
        }
    }
}

void MakeScratchPopulation(const Genome* g)
{
    auto found = PopulationIndex.find("scratch");
    if (found == PopulationIndex.end())
        return;
    Population& p = Populations[found->second];
    for (int locus = 0; locus < kLocusCount; locus++) {
        int a = ReduceAllele(AlleleA(g, locus)), b = ReduceAllele(AlleleB(g, locus));
        // Both alleles get code 1, weight 20, and so equal odds; when a equals b that one allele
        // is certain.
        for (int k = 0; k < kAlleleCount; k++)
            p.weights[locus][k] = (k == a || k == b) ? 1 : 0;
        // Marked as the population's own, so that saving writes the locus out.
        p.inherited[locus] = 0;
    }
}

float PopulationMismatch(const Genome* g, const std::string& popName)
{
    const Population& p = FindPopulation(popName);
    int count = 0;
    for (int copy = 0; copy < 2; copy++)
        for (int locus = 0; locus < kLocusCount; locus++) {
            int allele = ReduceAllele(g->alleles[copy * kLocusCount + locus]);
            count += PopWeight(p.weights[locus][allele]) == 0;
        }
    // The half is there because each locus counts twice: with 240 loci, 12 misses give 12 / 240 *
    // 0.5 = 0.025.
    return count / static_cast<float>(kLocusCount) * 0.5f;
}

const char* PopulationName(int index)
{
    // The caller keeps index within 0..PopulationCount() - 1. The pointer is into the record and
    // is lost when Populations is reloaded.
    return Populations[index].name.c_str();
}

int PopulationCount()
{
    return static_cast<int>(Populations.size());
}
