/*
 * Turns a Blocks folder into block_t records in two ways. parse reads blocks.data for each block's
 * number and quoted texts, then blocks.gen for its centre and vertices converted through
 * sourceDatum_t, and can write the result as blocks.txt from blockCacheText; parseMerged reads
 * that cache back with readBlockCache, keeping positions as written. The readers append to the
 * generation_t that readSourcePair or readOneFile passes them, and coordinate problems become
 * per-line recordErrors entries instead of failing the read.
 */
#include <lxmms0/blockParser.h>

#include "readFrame.h"
#include "sourceDatum.h"

#include <lxgeodesy1/geodesyConfig.h>

#include <unordered_map>

namespace lxmms {

namespace {

using blocks_t = generation_t<block_t>;

// A record is: lines containing a double quote are skipped, then come an unsigned number line, the
// protraction, one ignored line, the block, one ignored line and the area, each text without its
// quotes. A number that does not parse or an empty text abandons the record, and scanning resumes
// from the next line. The stored id is number minus one, so number 1 becomes id 0.
void readBlockTexts(lineReader_t lines, blocks_t& blocks) {
    while (!lines.atEnd()) {
        textLine_t line;
        do
            line = lines.next();
        while (line.text.find('"') != std::string_view::npos);
        unsigned number = 0;
        if (line.text.empty() || !parseUnsigned(line.text, number))
            continue;
        const std::string protraction = withoutQuotes(lines.next().text);
        if (protraction.empty())
            continue;
        lines.next();
        const std::string block = withoutQuotes(lines.next().text);
        if (block.empty())
            continue;
        lines.next();
        const std::string area = withoutQuotes(lines.next().text);
        if (area.empty())
            continue;
        blocks.records.push_back(new block_t(number - 1, area, block, protraction));
    }
}

void readBlockGeometry(lineReader_t lines, blocks_t& blocks, QStringList& errors) {
    std::unordered_map<unsigned, block_t*> byId;   // first block of each id, as a list scan would find
    for (block_t* block : blocks.records)
        byId.emplace(block->id(), block);
    // Each header must split at wide gaps into exactly three parts: the id and the two centre
    // fields.
    const sourceDatum_t datum(lxgeodesy::GROUP_LL);
    std::vector<std::string_view> parts;
    while (!lines.atEnd()) {
        const textLine_t header = lines.next();
        splitAtWideGaps(header.text, parts);
        unsigned id = 0;
        if (parts.size() != 3 || !parseUnsigned(parts[0], id))
            continue;
        const auto found = byId.find(id);
        if (found == byId.end())
            continue;
        // Captured right after the header is read and before readSourceVertices advances the
        // reader, so a centre error names the header line.
        const unsigned headerLine = lines.lineNumber();
        lxgeodesy::coordLL_t centre;
        const sourcePosition_t centreRead = datum.read(parts[1], parts[2], centre);
        // Only a non-numeric centre is reported; any other result except converted skips the block
        // quietly, leaving it as readBlockTexts made it.
        if (centreRead == sourcePosition_t::notNumber)
            errors << lineError("blocks.gen", headerLine, QStringLiteral("the centre of block %1 is not a number").arg(id));
        if (centreRead != sourcePosition_t::converted)
            continue;   // its vertex lines and END pass over as lines without three parts
        std::vector<lxgeodesy::coordLL_t> vertices;
        std::vector<unsigned> broken;
        readSourceVertices(lines, datum, splitAtWideGaps, vertices, broken);
        for (unsigned line : broken)   // dropped like a vertex out of bounds, never read as 0
            errors << lineError("blocks.gen", line, QStringLiteral("a vertex of block %1 is not a number").arg(id));
        // A later header with the same id overwrites these, so the last good header for an id
        // wins.
        found->second->setCenterCoordinates(centre);
        found->second->setPoints(vertices);
    }
}

// Each block becomes a header "id,area,block,protraction,count", then one coordinate line for the
// centre and one per vertex, longitude first. count excludes the centre and tells readBlockCache
// how many vertex lines follow: a block with 4 vertices writes 6 lines.
std::string blockCacheText(const blocks_t& blocks) {
    std::string out;
    for (const block_t* block : blocks.records) {
        out += std::to_string(block->id());
        for (const std::string* text : {&block->area(), &block->block(), &block->protraction()}) {
            out.push_back(',');
            appendCacheText(out, *text);
        }
        out.push_back(',');
        out += std::to_string(block->points().size());
        out.push_back('\n');
        const auto centre = block->centerCoordinates();
        appendCoordinateLine(out, longitudeOf(centre), latitudeOf(centre));
        for (const auto& vertex : block->points())
            appendCoordinateLine(out, longitudeOf(vertex), latitudeOf(vertex));
    }
    return out;
}

void readBlockCache(lineReader_t lines, blocks_t& blocks, QStringList& errors) {
    std::vector<std::string_view> fields, parts;
    while (!lines.atEnd()) {
        splitAt(lines.next().text, ',', true, fields);
        unsigned id = 0, count = 0;
        // A header needs at least five comma fields, a numeric id, three non-empty texts and a
        // numeric count; any other line is skipped on its own.
        if (fields.size() < 5 || !parseUnsigned(fields[0], id))
            continue;
        const std::string area = readCacheText(fields[1]), block = readCacheText(fields[2]),
                          protraction = readCacheText(fields[3]);
        if (area.empty() || block.empty() || protraction.empty() || !parseUnsigned(fields[4], count))
            continue;
        // A bad coordinate costs only itself: a bad centre stays unset, a bad
        // vertex is dropped, and each is reported with its line.
        lxgeodesy::coordLL_t centre = unsetPosition();
        // The centre line is consumed even when it is bad, so readCacheVertices starts on the
        // first vertex line.
        splitAt(lines.next().text, ',', false, parts);
        if (!readCachePosition(parts, centre)) {
            // Reset so a failed read always leaves the centre unset, whatever readCachePosition
            // wrote.
            centre = unsetPosition();
            errors << lineError("blocks.txt", lines.lineNumber(),
                                QStringLiteral("the centre of block %1 is missing or not a number").arg(id));
        }
        std::vector<lxgeodesy::coordLL_t> vertices;
        std::vector<unsigned> broken;
        readCacheVertices(lines, count, vertices, broken);
        for (unsigned line : broken)
            errors << lineError("blocks.txt", line, QStringLiteral("a vertex of block %1 is not a number").arg(id));
        // Cache ids are kept as written; unlike readBlockTexts, nothing is subtracted.
        auto* record = new block_t(id, area, block, protraction);
        record->setCenterCoordinates(centre);
        record->setPoints(vertices);
        blocks.records.push_back(record);
    }
}

}  // namespace

struct blockParser_t::private_t {
    recordStore_t<block_t> store;
};

blockParser_t::blockParser_t(QObject* parent) : QObject(parent), d(new private_t) {}

// clear must run before d is deleted because it works on d->store.
blockParser_t::~blockParser_t() {
    clear();
    delete d;
}

QString blockParser_t::errorString() const { return d->store.error(); }
QStringList blockParser_t::recordErrors() const { return d->store.recordErrors(); }
void blockParser_t::clear() { d->store.clear(); }
recordList_t<block_t> blockParser_t::blocks() const { return d->store.list(); }

block_t* blockParser_t::blockForId(unsigned id) const {
    // First match in list order, so with duplicate ids the earliest record wins, as byId does in
    // readBlockGeometry.
    return d->store.first([id](const block_t& block) { return block.id() == id; });
}

recordList_t<block_t> blockParser_t::blocks(double range, lxgeodesy::coordLL_t position) const {
    // The test is by vertex, so a block without points never matches, whatever its centre.
    return verticesInRange(d->store, range, position);
}

bool blockParser_t::parse(const std::string& directory, bool writeCache) {
    // The folder entry gives the subfolder, the text for a missing subfolder, then the text and
    // geometry files in the order the two readers take them.
    return readSourcePair(d->store, directory,
                          {"/Blocks", "Block subdirectory does not exist", "blocks.data", "blocks.gen"}, "blocks.txt",
                          writeCache, readBlockTexts, readBlockGeometry, blockCacheText);
}

bool blockParser_t::parseMerged(const std::string& directory) {
    // Success means readOneFile returned a non-null result.
    return readOneFile(d->store, directory, "/Blocks/", "blocks.txt", readBlockCache) != nullptr;
}

}  // namespace lxmms
