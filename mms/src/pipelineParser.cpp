/*
 * Builds pipeline records from two source files or from the comma-separated cache they can
 * produce, and answers lookups and range queries on the published list. A source read turns each
 * '@'-separated line of ppl_arc.dat into a record. It then attaches each vertex block of
 * ppl_arc.gen to the record with that id, and can write the generation as pipelines.txt. A merged
 * read rebuilds everything from that cache alone. readSourcePair and readOneFile do the locking,
 * opening and publishing.
 */
#include <lxmms0/pipelineParser.h>

#include "readFrame.h"
#include "sourceDatum.h"

#include <lxgeodesy1/geodesyConfig.h>

#include <unordered_map>

namespace lxmms {

namespace {

using pipelines_t = generation_t<pipeline_t>;

// Uses column 0 for the id, 1 for the segment, 7 and 8 for origin area and block, and 10 and 11
// for destination area and block. Empty fields are kept so these positions hold. A line with fewer
// than 12 fields or an unreadable id or segment is skipped without an error.
void readPipelineTexts(lineReader_t lines, pipelines_t& pipelines) {
    std::vector<std::string_view> fields;
    while (!lines.atEnd()) {
        splitAt(lines.next().text, '@', true, fields);
        unsigned id = 0, segment = 0;
        if (fields.size() < 12 || !parseUnsigned(fields[0], id) || !parseUnsigned(fields[1], segment))
            continue;
        const auto text = [&](std::size_t i) { return std::string(trimmed(fields[i])); };
        pipelines.records.push_back(new pipeline_t(id, segment, text(7), text(8), text(10), text(11)));
    }
}

void readPipelineGeometry(lineReader_t lines, pipelines_t& pipelines, QStringList& errors) {
    // Only the first segment of an id receives the geometry, as a list scan finds it.
    std::unordered_map<unsigned, pipeline_t*> byId;
    for (pipeline_t* pipeline : pipelines.records)
        byId.emplace(pipeline->id(), pipeline);
    const sourceDatum_t datum(lxgeodesy::ZONE_LL);
    // A header is a line holding only an unsigned number. After an id that no record has, the loop
    // goes on line by line, and vertex lines, which hold commas, fail parseUnsigned and are
    // skipped.
    while (!lines.atEnd()) {
        unsigned id = 0;
        const textLine_t header = lines.next();
        if (header.text.empty() || !parseUnsigned(header.text, id))
            continue;
        const auto found = byId.find(id);
        if (found == byId.end())
            continue;
        std::vector<lxgeodesy::coordLL_t> vertices;
        const auto split = [](std::string_view text, std::vector<std::string_view>& parts) {
            splitAt(text, ',', true, parts);
        };
        std::vector<unsigned> broken;
        readSourceVertices(lines, datum, split, vertices, broken);
        for (unsigned line : broken)   // dropped like a vertex out of bounds, never read as 0
            errors << lineError("ppl_arc.gen", line, QStringLiteral("a vertex of pipeline %1 is not a number").arg(id));
        // setPoints replaces the vertices, so a later block with the same id overrides an earlier
        // one.
        found->second->setPoints(vertices);
    }
}

// Writes "id,segment,origArea,origBlock,destArea,destBlock,count" and then count "lon,lat" lines.
// For example, "7,3,A,B,C,D,2" is followed by two coordinate lines. A record without geometry gets
// count 0.
std::string pipelineCacheText(const pipelines_t& pipelines) {
    std::string out;
    for (const pipeline_t* pipeline : pipelines.records) {
        out += std::to_string(pipeline->id());
        out.push_back(',');
        out += std::to_string(pipeline->segmentId());
        for (const std::string* text :
             {&pipeline->origArea(), &pipeline->origBlock(), &pipeline->destArea(), &pipeline->destBlock()}) {
            out.push_back(',');
            appendCacheText(out, *text);
        }
        out.push_back(',');
        out += std::to_string(pipeline->points().size());
        out.push_back('\n');
        for (const auto& vertex : pipeline->points())
            appendCoordinateLine(out, longitudeOf(vertex), latitudeOf(vertex));
    }
    return out;
}

void readPipelineCache(lineReader_t lines, pipelines_t& pipelines, QStringList& errors) {
    std::vector<std::string_view> fields;
    while (!lines.atEnd()) {
        splitAt(lines.next().text, ',', true, fields);
        unsigned id = 0, segment = 0, count = 0;
        // A line with fewer than seven fields or an unreadable id, segment or count is not a
        // header and is skipped.
        if (fields.size() < 7 || !parseUnsigned(fields[0], id) || !parseUnsigned(fields[1], segment) ||
            !parseUnsigned(fields[6], count))
            continue;
        std::vector<lxgeodesy::coordLL_t> vertices;
        std::vector<unsigned> broken;
        readCacheVertices(lines, count, vertices, broken);
        for (unsigned line : broken)
            errors << lineError("pipelines.txt", line,
                                QStringLiteral("a vertex of segment %1 is not a number").arg(segment));
        auto* record = new pipeline_t(id, segment, readCacheText(fields[2]), readCacheText(fields[3]),
                                      readCacheText(fields[4]), readCacheText(fields[5]));
        record->setPoints(vertices);
        pipelines.records.push_back(record);
    }
}

}  // namespace

struct pipelineParser_t::private_t {
    recordStore_t<pipeline_t> store;
};

pipelineParser_t::pipelineParser_t(QObject* parent) : QObject(parent), d(new private_t) {}

// clear publishes an empty generation, which drops the store's hold on the records before d is
// deleted.
pipelineParser_t::~pipelineParser_t() {
    clear();
    delete d;
}

QString pipelineParser_t::errorString() const { return d->store.error(); }
QStringList pipelineParser_t::recordErrors() const { return d->store.recordErrors(); }
void pipelineParser_t::clear() { d->store.clear(); }
recordList_t<pipeline_t> pipelineParser_t::pipelines() const { return d->store.list(); }

// Returns the first match in list order. The pointer does not keep its generation alive, so a
// later parse or clear can free it unless a list of that generation is still held.
pipeline_t* pipelineParser_t::pipelineForId(unsigned id) const {
    return d->store.first([id](const pipeline_t& pipeline) { return pipeline.id() == id; });
}

pipeline_t* pipelineParser_t::pipelineForSegmentId(unsigned segmentId) const {
    return d->store.first([segmentId](const pipeline_t& pipeline) { return pipeline.segmentId() == segmentId; });
}

recordList_t<pipeline_t> pipelineParser_t::pipelines(double range, lxgeodesy::coordLL_t position) const {
    return verticesInRange(d->store, range, position);
}

// Fails on a missing folder or file, a failed cache write, or no records. The list is published
// before the cache is written, so a failed write still keeps the new records.
bool pipelineParser_t::parse(const std::string& directory, bool writeCache) {
    return readSourcePair(d->store, directory,
                          {"/Pipelines", "Pipeline subdirectory does not exist", "ppl_arc.dat", "ppl_arc.gen"},
                          "pipelines.txt", writeCache, readPipelineTexts, readPipelineGeometry, pipelineCacheText);
}

// Succeeds whenever the cache opens, even if it holds no records.
bool pipelineParser_t::parseMerged(const std::string& directory) {
    return readOneFile(d->store, directory, "/Pipelines/", "pipelines.txt", readPipelineCache) != nullptr;
}

}  // namespace lxmms
