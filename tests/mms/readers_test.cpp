// The source readers: the fixture folder in every layout, edge cases, failures.

#include "leaseFolder.h"

#include <lxmms0/blockParser.h>
#include <lxmms0/mmsParser.h>
#include <lxmms0/pipelineParser.h>
#include <lxmms0/platformParser.h>

#include <sstream>

using lxgeodesy::coordLL_t;
using namespace lxmms;

namespace {

// Each block prints as "id:area-block/protraction:vertexCount", with "u" added when the centre is
// unset, and ends in a space.
std::string summary(const recordList_t<block_t>& blocks) {
    std::ostringstream out;
    for (const block_t* b : blocks)
        out << b->id() << ':' << b->area() << '-' << b->block() << '/' << b->protraction() << ':'
            << b->points().size() << (b->centerCoordinates().isSet() ? "" : "u") << ' ';
    return out.str();
}

// Each pipeline prints as "id/segment:origArea-origBlock>destArea-destBlock:vertexCount"; empty
// destination texts print as ">-".
std::string summary(const recordList_t<pipeline_t>& pipelines) {
    std::ostringstream out;
    for (const pipeline_t* p : pipelines)
        out << p->id() << '/' << p->segmentId() << ':' << p->origArea() << '-' << p->origBlock() << '>'
            << p->destArea() << '-' << p->destBlock() << ':' << p->points().size() << ' ';
    return out.str();
}

std::string summary(const recordList_t<platform_t>& platforms) {
    std::ostringstream out;
    for (const platform_t* p : platforms)
        out << p->id() << ':' << p->name() << ':' << p->area() << '-' << p->block() << ' ';
    return out.str();
}

// Compares positions component by component within 5e-10; a size mismatch returns from the helper,
// so the loop never indexes past the shorter list.
void expectSamePositions(const std::vector<coordLL_t>& a, const std::vector<coordLL_t>& b, const std::string& what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].longitude, b[i].longitude, 5e-10) << what << " vertex " << i;
        EXPECT_NEAR(a[i].latitude, b[i].latitude, 5e-10) << what << " vertex " << i;
    }
}

}  // namespace

// ---- the fixture folder: source -> caches -> caches again ------------------------------

class LeaseFixture : public ::testing::TestWithParam<bool> {};   // CR LF line ends?

// Runs on LF and on CR LF copies of the fixture, both of which must parse with no record errors.
// Block GC-145 has no geometry: 0 vertices and an unset centre.
TEST_P(LeaseFixture, SourceCachesAndCacheReadAgree) {
    leaseFolder_t folder;
    folder.copyFrom(fixture("lease"), GetParam());
    mmsParser_t source;
    ASSERT_TRUE(source.parseAll(folder.path(), true)) << source.errorString().toStdString();
    EXPECT_TRUE(source.recordErrors().isEmpty());

    EXPECT_EQ(summary(source.blocks()), "0:GC-101/G01:5 1:GC-102/G01:5 2:GC-145/G01:0u 3:MC-200/M02:5 ");
    EXPECT_EQ(summary(source.pipelines()), "10/1001:GC-101>GC-102:3 10/1002:GC-102>MC-200:0 20/2001:MC-200>-:2 "
                                           "30/3001:GC-145>GC-101:4 ");
    EXPECT_EQ(summary(source.platforms()), "7001:ALPHA A:GC-101 7002:BRAVO:GC-102 7003:CHARLIE C-2:MC-200 ");

    // Cache bytes: expected/*.txt, positions from tests/data/mms/wgs84.sh (cs2cs).
    EXPECT_EQ(folder.read("Blocks/blocks.txt"), readFixture("expected/blocks.txt"));
    EXPECT_EQ(folder.read("Pipelines/pipelines.txt"), readFixture("expected/pipelines.txt"));

    mmsParser_t cached;
    ASSERT_TRUE(cached.parseMergedBlocks(folder.path()));
    ASSERT_TRUE(cached.parseMergedPipelines(folder.path()));
    EXPECT_EQ(summary(cached.blocks()), summary(source.blocks()));
    EXPECT_EQ(summary(cached.pipelines()), summary(source.pipelines()));
    // Indices line up because the summaries above already showed the cache keeps the source order.
    for (std::size_t i = 0; i < source.blocks().size(); ++i) {
        const block_t *a = source.blocks()[i], *b = cached.blocks()[i];
        expectSamePositions({a->centerCoordinates()}, {b->centerCoordinates()}, "block centre");
        expectSamePositions(a->points(), b->points(), "block");
    }
    for (std::size_t i = 0; i < source.pipelines().size(); ++i)
        expectSamePositions(source.pipelines()[i]->points(), cached.pipelines()[i]->points(), "pipeline");
}

// Names the instances Lf and CrLf instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(, LeaseFixture, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "CrLf" : "Lf"; });

struct datumCase {
    double lon, lat;           // NAD27 degrees
    double wgsLon, wgsLat;     // WGS84 degrees
};

// NAD27 -> WGS84 of the same operation:
//   echo "<lon> <lat>" | cs2cs -f %.12f +proj=longlat +ellps=clrk66 +towgs84=-8,160,176,0,0,0,0 +no_defs
//                              +to +proj=longlat +datum=WGS84 +no_defs
TEST(LeaseDatum, PlatformPositionsAgreeWithCs2cs) {
    // Expected WGS84 positions in degrees; the fixture's three platforms are compared in file
    // order.
    const datumCase cases[] = {{-90.44, 28.26, -90.440094049129, 28.260294861324},
                               {-90.33, 28.24, -90.330090902778, 28.240295584393},
                               {-88.94, 28.86, -88.940051642632, 28.860276502445}};
    leaseFolder_t folder;
    folder.copyFrom(fixture("lease"));
    platformParser_t reader;
    ASSERT_TRUE(reader.parse(folder.path()));
    ASSERT_EQ(reader.platforms().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const coordLL_t p = reader.platforms()[i]->coordinates();
        // coordinates are radians; dividing by degree gives degrees to match cs2cs within 1e-9.
        EXPECT_NEAR(p.longitude / degree, cases[i].wgsLon, 1e-9) << i;
        EXPECT_NEAR(p.latitude / degree, cases[i].wgsLat, 1e-9) << i;
    }
}

// ---- edge cases of the source files ------------------------------------------------

namespace {
// blocks.data record: number, protraction, -, block, -, area.
std::string blockText(const std::string& number, const std::string& block) {
    // Protraction is always P1 and area GC, so cases vary only the number and the block.
    return number + "\n\"P1\"\n-\n\"" + block + "\"\n-\n\"GC\"\n";
}
const std::string gap = "     ";   // the five blanks that separate parts of a blocks.gen line
std::string polygon(const std::string& id, int vertices, const std::string& end = "END\n") {
    // The first line holds the polygon id and centre; vertex i is at longitude "-90.4" followed by
    // i (-90.40, -90.41, ...) and latitude 28.2; pass an empty end to leave out END.
    std::string out = gap + id + gap + "-90.45" + gap + "28.25\n";
    for (int i = 0; i < vertices; ++i)
        out += gap + "-90.4" + std::to_string(i) + gap + "28.2\n";
    return out + end;
}
}  // namespace

struct blockCase {
    const char* what;
    std::string data, gen;
    const char* blocks;   // summary of the list
    int errors;           // record errors reported
};

class BlockSource : public ::testing::TestWithParam<blockCase> {};

// parse's return value is ignored; each case is judged by the list and the error count alone.
TEST_P(BlockSource, ReadsAsDescribed) {
    const auto& c = GetParam();
    leaseFolder_t folder;
    folder.write("Blocks/blocks.data", c.data);
    folder.write("Blocks/blocks.gen", c.gen);
    blockParser_t reader;
    reader.parse(folder.path(), false);
    EXPECT_EQ(summary(reader.blocks()), c.blocks) << c.what;
    EXPECT_EQ(reader.recordErrors().size(), c.errors) << c.what << ": " << reader.recordErrors().join("|").toStdString();
}

// Record number 0 gives id 4294967295 and 5 gives 4: the id is the record number minus one,
// wrapping in 32 bits, and polygons name blocks by that id. With id 4 twice, only the first block
// takes geometry and the second polygon (3 vertices) replaces the first, leaving the other 0u. A
// centre at -190 fails the bounds check: 0u with no error. Four blanks do not split parts, so that
// polygon line is passed over.
INSTANTIATE_TEST_SUITE_P(
    , BlockSource,
    ::testing::Values(
        blockCase{"record number 0 wraps to the largest id", blockText("0", "1"), polygon("4294967295", 2),
                  "4294967295:GC-1/P1:2 ", 0},
        blockCase{"quoted lines before a record are skipped", "\"a\",\"b\"\n\"c\"\n" + blockText("5", "1"),
                  polygon("4", 1), "4:GC-1/P1:1 ", 0},
        blockCase{"repeated id: the first block takes the geometry, the last polygon wins",
                  blockText("5", "1") + blockText("5", "2"), polygon("4", 1) + polygon("4", 3),
                  "4:GC-1/P1:3 4:GC-2/P1:0u ", 0},
        blockCase{"missing END ends at the end of the file", blockText("1", "1"), polygon("0", 3, ""),
                  "0:GC-1/P1:3 ", 0},
        blockCase{"last line without a line end keeps its last character", "1\n\"P1\"\n-\n\"1\"\n-\nGC",
                  gap + "0" + gap + "-90.45" + gap + "28.25\n" + gap + "-90.4" + gap + "28.2",
                  "0:GC-1/P1:1 ", 0},
        blockCase{"a polygon naming no block passes its lines over", blockText("1", "1"),
                  polygon("7", 2) + polygon("0", 1), "0:GC-1/P1:1 ", 0},
        blockCase{"a centre out of bounds drops the polygon", blockText("1", "1"),
                  gap + "0" + gap + "-190" + gap + "28\n" + gap + "-90" + gap + "28\nEND\n", "0:GC-1/P1:0u ", 0},
        blockCase{"a centre that is not a number is an error", blockText("1", "1"),
                  gap + "0" + gap + "-90.4x" + gap + "28\n" + gap + "-90" + gap + "28\nEND\n", "0:GC-1/P1:0u ", 1},
        blockCase{"a vertex that is not a number is dropped and reported, not a vertex at 0", blockText("1", "1"),
                  polygon("0", 1) + gap + "0" + gap + "-90.45" + gap + "28.25\n" + gap + "abc" + gap + "28\nEND\n",
                  "0:GC-1/P1:0 ", 1},
        blockCase{"four blanks do not separate parts", blockText("1", "1"),
                  "    0" + gap + "-90.45    28.25\n" + polygon("0", 2), "0:GC-1/P1:2 ", 0},
        blockCase{"an empty text ends the record", "1\n\"\"\n-\n\"1\"\n-\n\"GC\"\n" + blockText("2", "2"),
                  "", "1:GC-2/P1:0u ", 0}));

struct pipelineCase {
    const char* what;
    std::string dat, gen;
    const char* pipelines;
    int errors;
};

class PipelineSource : public ::testing::TestWithParam<pipelineCase> {};

TEST_P(PipelineSource, ReadsAsDescribed) {
    const auto& c = GetParam();
    leaseFolder_t folder;
    folder.write("Pipelines/ppl_arc.dat", c.dat);
    folder.write("Pipelines/ppl_arc.gen", c.gen);
    pipelineParser_t reader;
    // As in BlockSource, the return value of parse is not checked.
    reader.parse(folder.path(), false);
    EXPECT_EQ(summary(reader.pipelines()), c.pipelines) << c.what;
    EXPECT_EQ(reader.recordErrors().size(), c.errors) << c.what;
}

// A .dat line splits on '@' into fields: "1@11@@@@@@A@1@@B@2" has twelve, with id at 0, segment at
// 1, origin area and block at 7 and 8, destination area and block at 10 and 11. Eleven fields are
// skipped, thirteen are accepted, and spaces around texts are trimmed. Only the first segment of a
// pipeline id gets the geometry.
INSTANTIATE_TEST_SUITE_P(
    , PipelineSource,
    ::testing::Values(
        pipelineCase{"segments sharing an id: the first takes the geometry",
                     "1@11@@@@@@A@1@@B@2\n1@12@@@@@@B@2@@C@3\n", "1\n-90,28\n-90.1,28.1\nEND\n",
                     "1/11:A-1>B-2:2 1/12:B-2>C-3:0 ", 0},
        pipelineCase{"a trailing comma makes three fields and drops the vertex", "1@11@@@@@@A@1@@B@2\n",
                     "1\n-90,28,\n-90.1,28.1\nEND\n", "1/11:A-1>B-2:1 ", 0},
        pipelineCase{"a second geometry of the same id replaces the first", "1@11@@@@@@A@1@@B@2\n",
                     "1\n-90,28\nEND\n1\n-90,28\n-90.1,28\n-90.2,28\nEND\n", "1/11:A-1>B-2:3 ", 0},
        pipelineCase{"missing END ends at the end of the file", "1@11@@@@@@A@1@@B@2", "1\n-90,28\n-90.1,28.1",
                     "1/11:A-1>B-2:2 ", 0},
        pipelineCase{"lines whose ids do not parse, or with fewer than twelve fields, are skipped",
                     "x@11@@@@@@A@1@@B@2\n1@@@@@@@A@1@@B@2\n2@21@@@@@@A@1@@B\n3@31@@@@@@ A @ 1 @@ B @ 2 @x\n", "",
                     "3/31:A-1>B-2:0 ", 0},
        pipelineCase{"a vertex that is not a number is dropped and reported", "1@11@@@@@@A@1@@B@2\n",
                     "1\n-90,28\n-90.1,north\nEND\n", "1/11:A-1>B-2:1 ", 1}));

struct platformCase {
    const char* what;
    std::string line;
    const char* platforms;
    int errors;
};

namespace {
// A Platloc.dat line from its fields, each placed at its column.
std::string platformLine(const std::string& id, const std::string& area, const std::string& block,
                         const std::string& name, const std::string& lon, const std::string& lat) {
    // 113 fixed columns: "PL " at 0, id at 3 (8 wide), area at 14 (2), block at 16 (6), name at 22
    // (15), longitude at 85 (14), latitude at 99 (14); longer texts are cut to their width.
    std::string line(113, ' ');
    const auto put = [&](std::size_t at, std::size_t width, const std::string& text) {
        // The count replaced equals the length written, so the line always stays 113 columns long.
        line.replace(at, std::min(width, text.size()), text.substr(0, width));
    };
    put(0, 3, "PL ");
    put(3, 8, id);
    put(14, 2, area);
    put(16, 6, block);
    put(22, 15, name);
    put(85, 14, lon);
    put(99, 14, lat);
    return line + "\n";
}
}  // namespace

class PlatformSource : public ::testing::TestWithParam<platformCase> {};

TEST_P(PlatformSource, ReadsAsDescribed) {
    const auto& c = GetParam();
    leaseFolder_t folder;
    folder.write("Platforms/Platloc.dat", c.line);
    platformParser_t reader;
    reader.parse(folder.path());
    EXPECT_EQ(summary(reader.platforms()), c.platforms) << c.what;
    EXPECT_EQ(reader.recordErrors().size(), c.errors) << c.what;
}

// substr(0, 97) plus the line end is 98 characters, too short to count and not reported; substr(0,
// 98) gives 99, which reaches the latitude column at 99 but leaves it empty, and that is reported
// rather than read as 0. An id of "A12" reads as 0.
INSTANTIATE_TEST_SUITE_P(
    , PlatformSource,
    ::testing::Values(
        platformCase{"a full line", platformLine("12", "GC", "101", "ALPHA", "-90.5", "28.2"), "12:ALPHA:GC-101 ", 0},
        platformCase{"an id that is not a number gives 0", platformLine("A12", "GC", "101", "ALPHA", "-90.5", "28.2"),
                     "0:ALPHA:GC-101 ", 0},
        platformCase{"a line of 98 characters is short", platformLine("1", "GC", "1", "A", "-90", "28").substr(0, 97) + "\n",
                     "", 0},
        platformCase{"a line of 99 characters has no latitude: an error, not 0",
                     platformLine("1", "GC", "1", "A", "-90", "28").substr(0, 98) + "\n", "", 1},
        platformCase{"an empty name, area or block skips the line",
                     platformLine("1", "GC", "1", "", "-90", "28") + platformLine("2", "", "1", "B", "-90", "28") +
                         platformLine("3", "GC", "", "C", "-90", "28"),
                     "", 0},
        platformCase{"a longitude that is not a number is an error", platformLine("1", "GC", "1", "A", "-9O.5", "28"),
                     "", 1},
        platformCase{"a position out of bounds is skipped", platformLine("1", "GC", "1", "A", "-90", "91"), "", 0}));

// ---- a coordinate that is not a number costs only its own line --------------------------

struct repairCase {
    const char* what;
    const char* file;   // relative to the lease-data folder
    std::string content;
    const char* records;   // summary of the list afterwards
    const char* errors;    // recordErrors joined with "|"
};

class Repair : public ::testing::TestWithParam<repairCase> {};

TEST_P(Repair, DropsOnlyTheBadCoordinateAndNamesItsLine) {
    const auto& c = GetParam();
    leaseFolder_t folder;
    const std::string file = c.file;
    std::string records;
    QStringList errors;
    // rfind(prefix, 0) == 0 tests whether the path starts with the prefix; the exact file name
    // then chooses the merged cache reader or the source reader.
    if (file.rfind("Blocks/", 0) == 0) {
        folder.write("Blocks/blocks.data", blockText("1", "1"));
        folder.write(c.file, c.content);
        blockParser_t reader;
        file == "Blocks/blocks.txt" ? reader.parseMerged(folder.path()) : reader.parse(folder.path(), false);
        records = summary(reader.blocks());
        errors = reader.recordErrors();
    } else if (file.rfind("Pipelines/", 0) == 0) {
        // Gives pipeline 1 (segment 11) a source record so that ppl_arc.gen geometry has a
        // pipeline to attach to.
        folder.write("Pipelines/ppl_arc.dat", "1@11@@@@@@A@1@@B@2\n");
        folder.write(c.file, c.content);
        pipelineParser_t reader;
        file == "Pipelines/pipelines.txt" ? reader.parseMerged(folder.path()) : reader.parse(folder.path(), false);
        records = summary(reader.pipelines());
        errors = reader.recordErrors();
    } else {
        folder.write(c.file, c.content);
        platformParser_t reader;
        reader.parse(folder.path());
        records = summary(reader.platforms());
        errors = reader.recordErrors();
    }
    EXPECT_EQ(records, c.records) << c.what;
    // Errors compare as one "|"-joined string, so their order, wording and line numbers must all
    // match.
    EXPECT_EQ(errors.join('|').toStdString(), c.errors) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    , Repair,
    ::testing::Values(
        repairCase{"blocks.gen: the bad vertex goes, the two around it stay", "Blocks/blocks.gen",
                   gap + "0" + gap + "-90.45" + gap + "28.25\n" + gap + "-90.4" + gap + "28.2\n" + gap + "-9O.4" +
                       gap + "28.2\n" + gap + "-90.5" + gap + "28.3\nEND\n",
                   "0:GC-1/P1:2 ", "blocks.gen line 3: a vertex of block 0 is not a number"},
        repairCase{"blocks.gen: two bad vertices, two lines named", "Blocks/blocks.gen",
                   gap + "0" + gap + "-90.45" + gap + "28.25\n" + gap + "x" + gap + "28.2\n" + gap + "-90.4" + gap +
                       "28.2\n" + gap + "-90.4" + gap + "\"28\"\nEND\n",
                   "0:GC-1/P1:1 ",
                   "blocks.gen line 2: a vertex of block 0 is not a number|"
                   "blocks.gen line 4: a vertex of block 0 is not a number"},
        repairCase{"ppl_arc.gen: the bad vertex goes, the others stay", "Pipelines/ppl_arc.gen",
                   "1\n-90,28\n-90.1,2 8\n-90.2,28.2\nEND\n", "1/11:A-1>B-2:2 ",
                   "ppl_arc.gen line 3: a vertex of pipeline 1 is not a number"},
        repairCase{"blocks.txt: a bad vertex goes, the centre and other vertices stay", "Blocks/blocks.txt",
                   "0,GC,1,P1,3\n-1.5,0.5\n-1.5,x\n-1.6,0.5\n-1.7,0.5\n", "0:GC-1/P1:2 ",
                   "blocks.txt line 3: a vertex of block 0 is not a number"},
        repairCase{"blocks.txt: a bad centre is left unset, the vertices stay", "Blocks/blocks.txt",
                   "0,GC,1,P1,2\n-1.5,north\n-1.6,0.5\n-1.7,0.5\n", "0:GC-1/P1:2u ",
                   "blocks.txt line 2: the centre of block 0 is missing or not a number"},
        repairCase{"pipelines.txt: a bad vertex goes, the next entry still reads", "Pipelines/pipelines.txt",
                   "1,11,A,1,B,2,2\n1e999,0.5\n-1.6,0.5\n2,21,A,1,B,2,0\n", "1/11:A-1>B-2:1 2/21:A-1>B-2:0 ",
                   "pipelines.txt line 2: a vertex of segment 11 is not a number"},
        repairCase{"Platloc.dat: 99 characters with the line end has no latitude, never 0", "Platforms/Platloc.dat",
                   platformLine("7", "GC", "1", "SHORT", "-90", "28").substr(0, 98) + "\n" +
                       platformLine("8", "GC", "2", "FULL", "-90", "28"),
                   "8:FULL:GC-2 ", "Platloc.dat line 1: platform \"SHORT\" has no latitude"},
        repairCase{"Platloc.dat: 99 characters with CR LF counts the pair as one line end", "Platforms/Platloc.dat",
                   platformLine("7", "GC", "1", "SHORT", "-90", "28").substr(0, 98) + "\r\n", "",
                   "Platloc.dat line 1: platform \"SHORT\" has no latitude"}));
