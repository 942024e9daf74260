// Records, the great-circle distance and the range queries.

#include "leaseFolder.h"

#include <lxmms0/mmsParser.h>
#include <lxmms0/rangeToTarget.h>

#include <limits>

using lxgeodesy::coordLL_t;
using namespace lxmms;

namespace {
// Expected value of each component of a position that was never set: default-built blocks and
// platforms, and the full block constructor, all leave their position at this value.
constexpr double unset = std::numeric_limits<double>::max();
// Pi written out, so the pole, bound and antipode cases below can be stated exactly in radians and
// the half circumference as pi times 6371010 m.
constexpr double pi = 3.141592653589793;
// Quiet NaN, used both as a coordinate component and as a query range to check that such input
// yields no result.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
}  // namespace

// The full block constructor fills area, block and protraction but not the centre. The pipeline's
// segment id and destination block are its second and sixth arguments.
TEST(LeaseRecords, DefaultsAndFullConstructors) {
    block_t emptyBlock;
    EXPECT_EQ(emptyBlock.id(), 0u);
    EXPECT_EQ(emptyBlock.centerCoordinates(), coordLL_t(unset, unset));
    EXPECT_TRUE(emptyBlock.points().empty());
    EXPECT_STREQ(emptyBlock.metaObject()->className(), "lxmms::block_t");

    block_t block(7, "GC", "101", "G01");
    EXPECT_EQ(block.area(), "GC");
    EXPECT_EQ(block.block(), "101");
    EXPECT_EQ(block.protraction(), "G01");
    EXPECT_EQ(block.centerCoordinates(), coordLL_t(unset, unset));

    pipeline_t pipeline(10, 1001, "GC", "101", "MC", "200");
    EXPECT_EQ(pipeline.segmentId(), 1001u);
    EXPECT_EQ(pipeline.destBlock(), "200");

    platform_t platform(3, "ALPHA", "GC", "101", coordLL_t(-1.5, 0.5));
    EXPECT_EQ(platform.coordinates(), coordLL_t(-1.5, 0.5));
    EXPECT_EQ(platform_t().coordinates(), coordLL_t(unset, unset));
}

// Blocks compare by id alone: the first pair differs in every other field and is still equal.
// Pipelines compare by segment id alone: ids 1 and 2 with segment 5 are equal. Platforms need both
// id and name to match, and the name match is case-sensitive.
TEST(LeaseRecords, EqualityByIdSegmentOrIdAndName) {
    EXPECT_TRUE(block_t(1, "GC", "1", "P") == block_t(1, "MC", "2", "Q"));
    EXPECT_FALSE(block_t(1, "GC", "1", "P") == block_t(2, "GC", "1", "P"));
    EXPECT_TRUE(pipeline_t(1, 5, "", "", "", "") == pipeline_t(2, 5, "A", "", "", ""));
    EXPECT_FALSE(pipeline_t(1, 5, "", "", "", "") == pipeline_t(1, 6, "", "", "", ""));
    EXPECT_TRUE(platform_t(1, "ALPHA", "GC", "1", {}) == platform_t(1, "ALPHA", "MC", "2", {}));
    EXPECT_FALSE(platform_t(1, "ALPHA", "GC", "1", {}) == platform_t(1, "alpha", "GC", "1", {}));
    EXPECT_FALSE(platform_t(1, "ALPHA", "GC", "1", {}) == platform_t(2, "ALPHA", "GC", "1", {}));
}

// A position is longitude then latitude in radians, as the pole case (0, pi/2) and the latitude
// 1.6 case show. A metres value of -1 with tolerance 0 demands that exactly -1 comes back.
struct distanceCase {
    const char* what;
    coordLL_t a, b;
    double metres;   // -1: no distance
    double tolerance;
};

// Each case runs once under its own index; the what text names it in any failure message.
class RangeToTarget : public ::testing::TestWithParam<distanceCase> {};

// The expected values are for a sphere of radius 6371010 m. Two positions at longitude pi and -pi
// are the same point and give 0, yet two identical positions give -1. Unset, out-of-bounds and NaN
// inputs also give -1.
TEST_P(RangeToTarget, MatchesSphericalGeodesic) {
    const auto& c = GetParam();
    EXPECT_NEAR(rangeToTarget(c.a, c.b), c.metres, c.tolerance) << c.what;
}

// Distances: echo "<lat1> <lon1> <lat2> <lon2>" | geod +a=6371010 +b=6371010 -I -f %.6f
INSTANTIATE_TEST_SUITE_P(
    , RangeToTarget,
    ::testing::Values(
        distanceCase{"gulf, 0.1 deg east", degrees(-90.45, 28.25), degrees(-90.35, 28.25), 9795.073, 2e-3},
        distanceCase{"equator", degrees(0, 0), degrees(0.5, 0.5), 78626.311, 2e-3},
        distanceCase{"across the antimeridian", degrees(170, -45), degrees(-175, 40), 9569534.588, 2e-3},
        distanceCase{"antipodal poles", coordLL_t(0, pi / 2), coordLL_t(0, -pi / 2), pi * 6371010, 1e-6},
        distanceCase{"bounds included", coordLL_t(pi, 0), coordLL_t(-pi, 0), 0, 1e-6},
        distanceCase{"equal positions", degrees(-90, 28), degrees(-90, 28), -1, 0},
        distanceCase{"unset", coordLL_t(), degrees(-90, 28), -1, 0},
        distanceCase{"latitude past the pole", coordLL_t(0, 1.6), degrees(-90, 28), -1, 0},
        distanceCase{"longitude past pi", degrees(-90, 28), coordLL_t(3.2, 0), -1, 0},
        distanceCase{"not a number", coordLL_t(notANumber, 0), degrees(-90, 28), -1, 0}));

// Range queries run over records read from a hand-written cache, so the
// positions are exactly the radians written here.
class RangeQuery : public ::testing::Test {
protected:
    // Each block record is an id, area, block, protraction and vertex count, then a centre line,
    // then that many vertex lines. Block 2 has its centre at the query point but no vertex, and no
    // query below returns it.
    void SetUp() override {
        folder.write("Blocks/blocks.txt",
                     "1,GC,1,P,1\n0,0\n0.010000000,0.000000000\n"     // one vertex 0.01 rad east
                     "2,GC,2,P,0\n0,0\n"                                // centre at the query, no vertex
                     "3,GC,3,P,2\n0,0\n0.000000000,0.500000000\n0.000000000,0.000000000\n");
        // Pipeline records carry an id, a segment id, four empty fields and a vertex count. The
        // one vertex of segment 21 lies at latitude -3 rad, past the pole.
        folder.write("Pipelines/pipelines.txt",
                     "1,11,,,,,2\n0.000000000,0.020000000\n0.000000000,0.010000000\n"
                     "2,21,,,,,1\n0.000000000,-3.000000000\n");   // out of bounds vertex
        folder.write("Platforms/Platloc.dat", "");
        ASSERT_TRUE(parser.parseMergedBlocks(folder.path()));
        ASSERT_TRUE(parser.parseMergedPipelines(folder.path()));
    }
    leaseFolder_t folder;
    mmsParser_t parser;
};

// Collects the ids in the order the query returned them, so comparisons check order as well as
// membership.
template <class List>
std::vector<unsigned> ids(const List& list) {
    std::vector<unsigned> out;
    for (auto* record : list)
        out.push_back(record->id());
    return out;
}

TEST_F(RangeQuery, BoundIsInclusiveAndTheCentreIsInside) {
    const coordLL_t centre(0, 0);
    // Block 1's vertex is 0.01 rad east of the centre.
    const double toFirst = rangeToTarget(coordLL_t(0.01, 0), centre);   // the comparison is tested, not the distance
    EXPECT_EQ(ids(parser.blocks(toFirst, centre)), (std::vector<unsigned>{1, 3}));
    // std::nextafter toward zero gives the largest double below the exact distance, so block 1
    // drops out and only block 3 stays.
    EXPECT_EQ(ids(parser.blocks(std::nextafter(toFirst, 0.0), centre)), (std::vector<unsigned>{3}));
    // Block 3 has a vertex exactly at the centre: inside even at range 0.
    EXPECT_EQ(ids(parser.blocks(0, centre)), (std::vector<unsigned>{3}));
    // The one-micrometre margin over 0.01 rad times the radius covers rounding for pipeline 1's
    // nearest vertex at latitude 0.01. Segment 21 is not returned.
    const auto pipelines = parser.pipelines(0.01 * 6371010 + 1e-6, centre);
    ASSERT_EQ(pipelines.size(), 1u);
    EXPECT_EQ(pipelines[0]->segmentId(), 11u);
}

// A range of 1e9 m is larger than half the circumference (about 2.0e7 m), so in the centre cases
// the empty result can come only from the centre.
struct invalidQuery {
    const char* what;
    double range;
    coordLL_t centre;
};

class InvalidRangeQuery : public RangeQuery, public ::testing::WithParamInterface<invalidQuery> {};

TEST_P(InvalidRangeQuery, GivesNothing) {
    const auto& c = GetParam();
    EXPECT_TRUE(parser.blocks(c.range, c.centre).empty()) << c.what;
    EXPECT_TRUE(parser.pipelines(c.range, c.centre).empty()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(, InvalidRangeQuery,
                         ::testing::Values(invalidQuery{"unset centre", 1e9, coordLL_t()},
                                           invalidQuery{"centre out of bounds", 1e9, coordLL_t(0, 1.6)},
                                           invalidQuery{"negative range", -1, coordLL_t(0, 0)},
                                           invalidQuery{"range not a number", notANumber, coordLL_t(0, 0)}));

// The pad is 85 - 22 - 5 = 58 spaces, which moves the two position fields to their columns. Each
// position is longitude, then latitude.
TEST(PlatformRangeQuery, BoundInclusiveAndCentreInside) {
    leaseFolder_t folder;
    // Platform lines in fixed columns; positions in NAD27 degrees at a pole and on the equator.
    const std::string pad(85 - 22 - 5, ' ');
    folder.write("Platforms/Platloc.dat",
                 "PL 1          GC101   NORTH" + pad + "      0.000000     90.000000\n"
                 "PL 2          GC101   SOUTH" + pad + "      0.000000    -90.000000\n");
    mmsParser_t parser;
    ASSERT_TRUE(parser.parsePlatforms(folder.path()));
    const auto all = parser.platforms();
    ASSERT_EQ(all.size(), 2u);
    // Both positions are read back from the parsed records, so the query bounds use the values the
    // parser actually stored.
    const coordLL_t north = all[0]->coordinates(), south = all[1]->coordinates();
    // The two platforms sit at opposite poles, so this distance is half the circumference. At
    // exactly that range both platforms come back; one ulp below it only the north one does.
    const double half = rangeToTarget(north, south);
    EXPECT_EQ(ids(parser.platforms(half, north)), (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(ids(parser.platforms(std::nextafter(half, 0.0), north)), (std::vector<unsigned>{1}));
    // The north platform sits at the centre, so it is inside even at range 0.
    EXPECT_EQ(ids(parser.platforms(0, north)), (std::vector<unsigned>{1}));
    EXPECT_TRUE(parser.platforms(-1, north).empty());
    EXPECT_TRUE(parser.platforms(1e9, coordLL_t()).empty());
}

// A vertex at longitude pi on the equator lies opposite (0, 0), so it is found at range pi times
// 6371010 m but not at 1 m less.
TEST(AntipodalRange, HalfTheCircumferenceReachesTheAntipode) {
    leaseFolder_t folder;
    folder.write("Blocks/blocks.txt", "1,GC,1,P,1\n0,0\n3.141592653589793,0.000000000\n");
    mmsParser_t parser;
    ASSERT_TRUE(parser.parseMergedBlocks(folder.path()));
    const coordLL_t centre(0, 0);
    // The vertex lies exactly opposite the centre: the distance is pi times the radius.
    EXPECT_EQ(ids(parser.blocks(pi * 6371010, centre)), (std::vector<unsigned>{1}));
    EXPECT_TRUE(parser.blocks(pi * 6371010 - 1, centre).empty());
}
