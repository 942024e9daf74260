// The caches, the failure texts, the facade and sharing one parser between threads.

#include "leaseFolder.h"

#include <lxmms0/blockParser.h>
#include <lxmms0/mmsParser.h>
#include <lxmms0/pipelineParser.h>

#include <QFile>

#include <atomic>
#include <functional>
#include <thread>

using lxgeodesy::coordLL_t;
using namespace lxmms;

namespace {
// Flattens blocks to "id[area|block|protraction]vertexCount " per record, each ending in a space,
// so an empty list gives "" and every expected string ends in a space.
std::string names(const recordList_t<block_t>& blocks) {
    std::string out;
    for (const block_t* b : blocks)
        out += std::to_string(b->id()) + "[" + b->area() + "|" + b->block() + "|" + b->protraction() + "]" +
               std::to_string(b->points().size()) + " ";
    return out;
}
// Same shape for pipelines, keyed by segment id, with origin area and block before destination
// area and block.
std::string names(const recordList_t<pipeline_t>& pipelines) {
    std::string out;
    for (const pipeline_t* p : pipelines)
        out += std::to_string(p->segmentId()) + "[" + p->origArea() + "|" + p->origBlock() + "|" + p->destArea() +
               "|" + p->destBlock() + "]" + std::to_string(p->points().size()) + " ";
    return out;
}
}  // namespace

// One merged-cache case: the cache file name, its exact bytes, the expected names() string and the
// number of record errors the read should report.
struct cacheCase {
    const char* what;
    const char* file;   // "blocks.txt" or "pipelines.txt"
    std::string content;
    const char* records;
    int errors;
};

class CacheRead : public ::testing::TestWithParam<cacheCase> {};

TEST_P(CacheRead, ReadsAsDescribed) {
    const auto& c = GetParam();
    leaseFolder_t folder;
    // The file name picks both the subfolder and the merged reader; any name other than blocks.txt
    // is taken as a pipelines cache.
    const bool blocks = std::string(c.file) == "blocks.txt";
    folder.write(QString(blocks ? "Blocks/" : "Pipelines/") + c.file, c.content);
    mmsParser_t parser;
    // Every case expects the read to succeed even when lines are skipped or reported; only the
    // record list and recordErrors show what happened.
    ASSERT_TRUE(blocks ? parser.parseMergedBlocks(folder.path()) : parser.parseMergedPipelines(folder.path()));
    EXPECT_EQ(blocks ? names(parser.blocks()) : names(parser.pipelines()), c.records) << c.what;
    EXPECT_EQ(parser.recordErrors().size(), c.errors) << c.what;
}

// The empty first argument gives the instances no prefix. Block header: id, area, block,
// protraction, vertex count, then a centre line and the vertices. In "1,GC,1,P,2" the line
// "0.1,0.2," still counts as a vertex, giving 2; a line "1,2,3" uses up one of the count but adds
// nothing, giving 1. Escapes %2C, %0A, %25 and %0D read back as comma, LF, percent and CR, while
// %41, lowercase %2c and a lone % stay as written. A count of 9 with one vertex line stops at the
// end of the file with 1.
INSTANTIATE_TEST_SUITE_P(
    , CacheRead,
    ::testing::Values(
        cacheCase{"an empty cache is read", "blocks.txt", "", "", 0},
        cacheCase{"a trailing comma still gives a vertex", "blocks.txt", "1,GC,1,P,2\n0,0\n0.1,0.2,\n0.1,0.3\n",
                  "1[GC|1|P]2 ", 0},
        cacheCase{"a line of other than two parts counts but adds nothing", "blocks.txt",
                  "1,GC,1,P,2\n0,0\n1,2,3\n0.1,0.2\n2,GC,2,P,0\n0,0\n", "1[GC|1|P]1 2[GC|2|P]0 ", 0},
        cacheCase{"an older cache's unquoted comma shifts the fields and skips the entry", "blocks.txt",
                  "1,GC,1,2,P,1\n0,0\n0.1,0.2\n2,GC,2,P,0\n0,0\n", "2[GC|2|P]0 ", 0},
        cacheCase{"escaped texts read back", "blocks.txt", "1,G%2CC,1%0A2,50%25 %0D,0\n0,0\n",
                  "1[G,C|1\n2|50% \r]0 ", 0},
        cacheCase{"other percent signs stay", "blocks.txt", "1,G%41,%2c,%,0\n0,0\n", "1[G%41|%2c|%]0 ", 0},
        cacheCase{"a count beyond the file stops at its end", "blocks.txt", "1,GC,1,P,9\n0,0\n0.1,0.2\n",
                  "1[GC|1|P]1 ", 0},
        cacheCase{"short or empty-text headers are skipped", "blocks.txt", "1,GC,1,0\n2,GC,,P,0\n0,0\n3,GC,3,P,0\n0,0\n",
                  "3[GC|3|P]0 ", 0},
        cacheCase{"a coordinate that is not a number is dropped and reported", "blocks.txt",
                  "1,GC,1,P,1\n0,0\n0.1,x\n2,GC,2,P,0\n0,0\n", "1[GC|1|P]0 2[GC|2|P]0 ", 1},
        cacheCase{"a missing centre is reported, the block kept", "blocks.txt", "1,GC,1,P,0\n\n2,GC,2,P,0\n0,0\n",
                  "1[GC|1|P]0 2[GC|2|P]0 ", 1},
        cacheCase{"pipeline texts may be empty", "pipelines.txt", "1,11,,,,,1\n0.1,0.2\n", "11[|||]1 ", 0},
        cacheCase{"short pipeline headers are skipped", "pipelines.txt", "1,11,,,,1\n0.1,0.2\n2,21,A,B,C,D,0\n",
                  "21[A|B|C|D]0 ", 0},
        cacheCase{"a pipeline coordinate that is not a number is dropped and reported", "pipelines.txt",
                  "1,11,,,,,1\n1e999,0.2\n2,21,,,,,0\n", "11[|||]0 21[|||]0 ", 1}));

// The source is read with the cache flag set; texts keep commas, CR and LF by escaping them. Block
// record number 1 becomes id 0, and since blocks.gen is empty the block has no vertices and no
// centre.
TEST(CacheWrite, NamesWithCommasAndLineBreaksKeepTheirColumns) {
    leaseFolder_t folder;
    folder.write("Blocks/blocks.data", "1\n\"G01\"\n-\n\"101,102\"\n-\n\"GC 50%\"\n");
    folder.write("Blocks/blocks.gen", "");
    folder.write("Pipelines/ppl_arc.dat", "7@71@@@@@@A\rB@1,2@@C@D\n");
    folder.write("Pipelines/ppl_arc.gen", "");
    mmsParser_t parser;
    EXPECT_TRUE(parser.parseBlocks(folder.path(), true));
    EXPECT_TRUE(parser.parsePipelines(folder.path(), true));
    // Written by hand: the texts escaped, the unset centre as the largest double.
    const std::string unset =
        "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514"
        "382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222"
        "948165808559332123348274797826204144723168738177180919299881250404026184124858368.000000000";
    // blocks.txt columns are id, area, block, protraction, vertex count, then the centre line;
    // pipelines.txt holds id, segment id, origin area and block, destination area and block and
    // vertex count.
    EXPECT_EQ(folder.read("Blocks/blocks.txt"), "0,GC 50%25,101%2C102,G01,0\n" + unset + "," + unset + "\n");
    EXPECT_EQ(folder.read("Pipelines/pipelines.txt"), "7,71,A%0DB,1%2C2,C,D,0\n");

    // A fresh parser reads the caches back: escapes are undone and the written unset centre
    // compares equal to a default coordLL_t.
    mmsParser_t again;
    ASSERT_TRUE(again.parseMergedBlocks(folder.path()));
    ASSERT_TRUE(again.parseMergedPipelines(folder.path()));
    EXPECT_EQ(names(again.blocks()), "0[GC 50%|101,102|G01]0 ");
    EXPECT_EQ(again.blocks()[0]->centerCoordinates(), coordLL_t());
    EXPECT_EQ(names(again.pipelines()), "71[A\rB|1,2|C|D]0 ");
}

// ---- failures ------------------------------------------------------------------------

struct failureCase {
    const char* what;
    // Damages the folder after a good parseAll, so the failing read runs on a parser that already
    // holds records.
    std::function<void(const leaseFolder_t&)> breakIt;
    // Runs the read under test with the parser and the folder path, returning its result.
    std::function<bool(mmsParser_t&, const std::string&)> call;
    const char* error;
    bool keepsOldRecords;   // the list is the one read before
};

// gtest calls this to name a failing parameter; without it the std::function members would be
// printed as raw bytes.
void PrintTo(const failureCase& c, std::ostream* os) { *os << c.what; }

class ReadFailure : public ::testing::TestWithParam<failureCase> {};

TEST_P(ReadFailure, ReportsItsTextAndKeepsWhatItShould) {
    const auto& c = GetParam();
    leaseFolder_t folder;
    folder.copyFrom(fixture("lease"));
    mmsParser_t parser;
    ASSERT_TRUE(parser.parseAll(folder.path(), false));
    // The lists are copied before the damage, so keepsOldRecords can compare them with what the
    // parser holds after the failure.
    const auto before = parser.blocks();
    const auto beforePipelines = parser.pipelines();
    c.breakIt(folder);
    EXPECT_FALSE(c.call(parser, folder.path())) << c.what;
    EXPECT_EQ(parser.errorString().toStdString(), c.error) << c.what;
    if (c.keepsOldRecords) {
        EXPECT_EQ(parser.blocks().records(), before.records()) << c.what;
        EXPECT_EQ(parser.pipelines().records(), beforePipelines.records()) << c.what;
    }
    EXPECT_EQ(before[0]->area(), "GC");   // held records stay valid either way
    // A later success keeps the text.
    leaseFolder_t intact;
    intact.copyFrom(fixture("lease"));
    EXPECT_TRUE(parser.parsePlatforms(intact.path()));
    EXPECT_EQ(parser.errorString().toStdString(), c.error) << c.what;
}

namespace {
// For cases that fail through the call's argument rather than a damaged folder.
void nothing(const leaseFolder_t&) {}
void removeFile(const leaseFolder_t& f, const char* relative) { QFile::remove(f.file(relative)); }
// Replaces a file with a non-empty directory of the same name, so it can be neither opened as a
// file nor removed by QFile::remove.
void dirInPlace(const leaseFolder_t& f, const char* relative) {
    QFile::remove(f.file(relative));
    QDir().mkpath(f.file(relative) + "/keep");
}
}  // namespace

// An empty path fails before any subfolder check, and d + "/elsewhere" has no subfolders. In the
// two cache-writing cases keepsOldRecords is false, so the lists are not compared there. Every
// case expects one exact text.
INSTANTIATE_TEST_SUITE_P(
    , ReadFailure,
    ::testing::Values(
        failureCase{"empty directory, blocks", nothing, [](mmsParser_t& p, auto) { return p.parseBlocks("", false); },
                    "Invalid directory name", true},
        failureCase{"empty directory, cache", nothing, [](mmsParser_t& p, auto) { return p.parseMergedPipelines(""); },
                    "Invalid directory name", true},
        failureCase{"empty directory, platforms", nothing, [](mmsParser_t& p, auto) { return p.parsePlatforms(""); },
                    "Invalid directory name", true},
        failureCase{"no Blocks folder", nothing,
                    [](mmsParser_t& p, const std::string& d) { return p.parseBlocks(d + "/elsewhere", false); },
                    "Block subdirectory does not exist", true},
        failureCase{"no Pipelines folder", nothing,
                    [](mmsParser_t& p, const std::string& d) { return p.parsePipelines(d + "/elsewhere", false); },
                    "Pipeline subdirectory does not exist", true},
        failureCase{"blocks.gen missing", [](const leaseFolder_t& f) { removeFile(f, "Blocks/blocks.gen"); },
                    [](mmsParser_t& p, const std::string& d) { return p.parseBlocks(d, false); },
                    "One or more required files are missing", true},
        failureCase{"ppl_arc.dat unreadable", [](const leaseFolder_t& f) { dirInPlace(f, "Pipelines/ppl_arc.dat"); },
                    [](mmsParser_t& p, const std::string& d) { return p.parsePipelines(d, false); },
                    "Could not open ppl_arc.dat for reading", true},
        failureCase{"no cache", nothing, [](mmsParser_t& p, const std::string& d) { return p.parseMergedBlocks(d); },
                    "Could not open blocks.txt for reading", true},
        failureCase{"no platform file", [](const leaseFolder_t& f) { removeFile(f, "Platforms/Platloc.dat"); },
                    [](mmsParser_t& p, const std::string& d) { return p.parsePlatforms(d); },
                    "Could not open Platloc.dat for reading", true},
        failureCase{"old cache cannot be removed", [](const leaseFolder_t& f) { dirInPlace(f, "Blocks/blocks.txt"); },
                    [](mmsParser_t& p, const std::string& d) { return p.parseBlocks(d, true); },
                    "Failed to remove existing file blocks.txt", false},
        failureCase{"cache cannot be written",
                    [](const leaseFolder_t& f) {
                        // pipelines.txt becomes a symlink into a folder that does not exist, so
                        // opening it for writing fails.
                        QFile::link(f.file("no/such/folder/pipelines.txt"), f.file("Pipelines/pipelines.txt"));
                    },
                    [](mmsParser_t& p, const std::string& d) { return p.parsePipelines(d, true); },
                    "Could not open pipelines.txt for writing", false},
        failureCase{"parseAll stops at the blocks", [](const leaseFolder_t& f) { removeFile(f, "Blocks/blocks.gen"); },
                    [](mmsParser_t& p, const std::string& d) {
                        // The call breaks the platform and pipeline sources as well; the expected
                        // text is still the blocks one, the first part parseAll reads.
                        QFile::remove(QString::fromStdString(d + "/Platforms/Platloc.dat"));
                        QFile::remove(QString::fromStdString(d + "/Pipelines/ppl_arc.gen"));
                        return p.parseAll(d, false);
                    },
                    "One or more required files are missing", true}));

// A blocks.data holding only a quoted title yields no records: parseBlocks returns false with an
// empty errorString, yet the cache is written and reads back as an empty list.
TEST(EmptySource, FailsWithoutATextAndStillWritesTheCache) {
    leaseFolder_t folder;
    folder.write("Blocks/blocks.data", "\"only a title\"\n");
    folder.write("Blocks/blocks.gen", "");
    mmsParser_t parser;
    EXPECT_FALSE(parser.parseBlocks(folder.path(), true));
    EXPECT_EQ(parser.errorString(), QString());
    EXPECT_EQ(folder.read("Blocks/blocks.txt"), "");   // the empty cache is still written
    EXPECT_TRUE(parser.parseMergedBlocks(folder.path()));
    EXPECT_TRUE(parser.blocks().empty());
}

// ---- one parser, two threads -----------------------------------------------------------

TEST(SharedParser, HeldRecordsOutliveLaterReadsAndClears) {
    leaseFolder_t folder;
    folder.copyFrom(fixture("lease"));
    auto parser = std::make_unique<mmsParser_t>();
    ASSERT_TRUE(parser->parseAll(folder.path(), true));
    // The list returned by the position query keeps its records alive on its own: a later read
    // builds new records, and after the parser is destroyed the held block still reads GC with 5
    // vertices.
    const auto held = parser->blocks(1e6, coordLL_t(-1.578, 0.493));
    ASSERT_FALSE(held.empty());
    ASSERT_TRUE(parser->parseMergedBlocks(folder.path()));
    EXPECT_NE(parser->blocks()[0], held[0]);   // a new read, new records
    parser.reset();                            // even the parser may go
    EXPECT_EQ(held[0]->area(), "GC");
    EXPECT_EQ(held[0]->points().size(), 5u);
}

TEST(SharedParser, ReadingAndQueryingThreadsDoNotCollide) {
    leaseFolder_t folder;
    folder.copyFrom(fixture("lease"));
    mmsParser_t parser;
    ASSERT_TRUE(parser.parseAll(folder.path(), true));
    std::atomic<bool> done{false};
    // One thread re-reads everything 20 times, switching the cache write flag on and off, while
    // the main thread queries by position and reads every returned record.
    std::thread reader([&] {
        for (int i = 0; i < 20; ++i) {
            parser.parseAll(folder.path(), i % 2 == 0);
            parser.parseMergedBlocks(folder.path());
            parser.parseMergedPipelines(folder.path());
        }
        // done is atomic, so the query loop sees the reader finish without a data race.
        done = true;
    });
    // seen sums sizes so that each returned record is actually read; a total above zero shows that
    // the queries returned records.
    std::size_t seen = 0;
    while (!done) {
        const auto blocks = parser.blocks(1e6, coordLL_t(-1.578, 0.493));
        const auto pipelines = parser.pipelines(1e6, coordLL_t(-1.578, 0.493));
        const auto platforms = parser.platforms(1e6, coordLL_t(-1.578, 0.493));
        for (const block_t* b : blocks)
            seen += b->points().size() + b->area().size();
        for (const pipeline_t* p : pipelines)
            seen += p->points().size();
        for (const platform_t* p : platforms)
            seen += p->name().size();
        parser.errorString();
    }
    reader.join();
    EXPECT_GT(seen, 0u);
    // After the last read the four fixture blocks are held.
    EXPECT_EQ(parser.blocks().size(), 4u);
}
