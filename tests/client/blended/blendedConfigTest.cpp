/*
 * Checks how the blended source and target configurations write to and read from a key and value
 * store under a prefix: exact keys and decimal counts, which keys a load requires and what it
 * keeps from a partial file, equality through the base class, creation by type number, and the
 * text forms of the enums. Numbers that are not finite are kept out of the store both ways.
 */
#include <vorn-message-blended1/blendedPositionSourceConfig.h>
#include <vorn-message-blended1/blendedSourceConfig.h>
#include <vorn-message-blended1/blendedTypes.h>

#include <lxconfig4/config.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using namespace vorn_common_qt;

namespace {
// Lists the pairs in the order keys() gives them, so each expected list below must follow that
// order.
std::vector<std::pair<std::string, std::string>> entries(const lxconfig::config_t& cfg)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& k : cfg.keys()) {
        std::string v;
        cfg.getValue(k, v);
        out.emplace_back(k, v);
    }
    return out;
}
}

// Keys and texts written by hand: the console keeps fixed decimals.
TEST(BlendedConsoleConfigs, StorageKeysWithFixedDecimals)
{
    struct storeCase {
        const char* name;
        std::function<void(lxconfig::config_t&)> save;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    // Default values show in the texts, e.g. port 255 and the accuracies, and the decimals differ
    // by field: four for corrections and the slant factor, two for offsets and accuracies, twelve
    // for target coordinates.
    const storeCase cases[] = {
        {"attitude", [](auto& c) { blendedAttitudeSourceConfig_t a; a.port = 3; a.pitchCorrection = 0.5; a.rollCorrection = -0.25; a.save(c, "a_"); },
         {{"a_port_id", "3"}, {"a_pitch_correction", "0.5000"}, {"a_roll_correction", "-0.2500"}}},
        {"heading", [](auto& c) { blendedHeadingSourceConfig_t h; h.save(c, "h_"); },
         {{"h_port_id", "255"}, {"h_nominal_accuracy", "1.00"}, {"h_correction", "0.0000"}}},
        {"gps", [](auto& c) { blendedGpsSourceConfig_t g; g.port = 0; g.xOffset = 1.5; g.save(c, "g_"); },
         {{"g_port_id", "0"}, {"g_offset_x", "1.50"}, {"g_offset_y", "0.00"}, {"g_offset_z", "0.00"},
          {"g_low_quality_accuracy", "10.00"}, {"g_high_quality_accuracy", "5.00"}}},
        {"usbl", [](auto& c) { blendedUsblSourceConfig_t u; u.save(c, "u_"); },
         {{"u_port_id", "255"}, {"u_offset_x", "0.00"}, {"u_offset_y", "0.00"}, {"u_offset_z", "0.00"},
          {"u_slant_range_accuracy_factor", "0.0200"}, {"u_fallback_accuracy", "5.00"}}},
        {"lbl", [](auto& c) { blendedLblSourceConfig_t l; l.target.name = "B"; l.target.latitude = 0.5; l.target.accuracy = 2.5f; l.save(c, "l_"); },
         {{"l_port_id", "255"}, {"l_offset_x", "0.00"}, {"l_offset_y", "0.00"}, {"l_offset_z", "0.00"},
          {"l_slant_range_accuracy_factor", "0.0200"}, {"l_fallback_accuracy", "5.00"},
          {"l_target_name", "B"}, {"l_target_latitude", "0.500000000000"}, {"l_target_longitude", "0.000000000000"},
          {"l_target_accuracy", "2.50"}}},
    };
    for (const auto& c : cases) {
        lxconfig::config_t cfg;
        c.save(cfg);
        EXPECT_EQ(entries(cfg), c.entries) << c.name;
    }
}

TEST(BlendedConsoleConfigs, LoadingRules)
{
    lxconfig::config_t cfg;
    cfg.setValue("g_high_quality_accuracy", "2");
    blendedGpsSourceConfig_t g;
    // Without a port the load fails and takes nothing, not even the accuracy that is present.
    EXPECT_FALSE(g.load(cfg, "g_"));
    EXPECT_EQ(g.highQualityAccuracy, 5.0f);
    cfg.setValue("g_port_id", "7");
    // With a port present the load succeeds; a missing low quality accuracy keeps its default of
    // 10.
    ASSERT_TRUE(g.load(cfg, "g_"));
    EXPECT_EQ(g.port, 7);
    EXPECT_EQ(g.lowQualityAccuracy, 10.0f);
    EXPECT_EQ(g.highQualityAccuracy, 2.0f);

    // A target's name is taken as soon as it is found; the numbers only all together.
    lxconfig::config_t t;
    t.setValue("t_name", "new");
    t.setValue("t_latitude", "0.25");
    blendedPositionTargetConfig_t target;
    target.name = "old";
    target.latitude = 1.0;
    // Latitude alone is not enough: longitude and accuracy are missing, so the numbers stay and
    // the load fails.
    EXPECT_FALSE(target.load(t, "t_"));
    EXPECT_EQ(target.name, QByteArray("new"));
    EXPECT_EQ(target.latitude, 1.0);

    lxconfig::config_t l;
    l.setValue("l_port_id", "2");
    blendedLblSourceConfig_t lbl;
    // The load fails because the target is missing, yet the port it found is kept.
    EXPECT_FALSE(lbl.load(l, "l_"));
    EXPECT_EQ(lbl.port, 2);
}

TEST(BlendedConsoleConfigs, EqualityThroughBaseAndConcrete)
{
    blendedGpsSourceConfig_t g1, g2;
    g2.highQualityAccuracy = 4.0f;
    // Through the base class the high quality accuracy is not compared, so the two are equal there
    // but not as GPS configs.
    EXPECT_TRUE(static_cast<const blendedPositionSourceConfig_t&>(g1) == g2);
    EXPECT_FALSE(g1 == g2);
    blendedAttitudeSourceConfig_t a1, a2;
    a2.pitchCorrection = 0.001;
    EXPECT_NE(a1, a2);
    // Type number 3 builds an LBL config and 4 builds none; the unique_ptr owns the result.
    std::unique_ptr<blendedPositionSourceConfig_t> c(blendedPositionSourceConfigFactory_t::instance().createConfig(3u));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->positionSourceType(), blendedPositionSourceLbl);
    EXPECT_FALSE(blendedPositionSourceConfigFactory_t::instance().createConfig(4u));
}

TEST(BlendedConsoleConfigs, Words)
{
    EXPECT_EQ(blendedSolutionIdString(blendedSolutionHeight), QByteArray("ellipsoidal_height"));
    EXPECT_EQ(blendedSolutionIdString(blendedSolutionId_t(8)), QByteArray("Unknown"));
    EXPECT_EQ(toString(blendedInputForbidden), QString("Forbidden"));
    EXPECT_EQ(toString(blendedInputStatus_t(4)), QString("Unknown"));
    EXPECT_EQ(toConfigString(blendedPositionSourceRangeBearing), QString("rb"));
    // The config words are case sensitive, so "GPS" gives no type, and fromString takes the
    // display text "Range/Bearing" but not the config word.
    EXPECT_EQ(fromConfigString("GPS"), blendedPositionSourceNone);
    EXPECT_EQ(fromString("gps"), blendedPositionSourceNone);
    EXPECT_EQ(fromString("Range/Bearing"), blendedPositionSourceRangeBearing);
    EXPECT_EQ(toString(blendedPositionSourceNone), QString());
}

// The slant-range factor keeps four decimals (0.0125 would become 0.01 with
// two); files written with two still load.
TEST(BlendedConsoleConfigs, SlantRangeFactorKeepsItsDecimals)
{
    blendedUsblSourceConfig_t u;
    // With two decimals 0.0125 would be saved as 0.01, so this value shows the fourth decimal is
    // kept.
    u.slantRangeAccuracyFactor = 0.0125;
    lxconfig::config_t cfg;
    u.save(cfg, "u_");
    std::string text;
    ASSERT_TRUE(cfg.getValue("u_slant_range_accuracy_factor", text));
    EXPECT_EQ(text, "0.0125");
    blendedUsblSourceConfig_t back;
    ASSERT_TRUE(back.load(cfg, "u_"));
    EXPECT_EQ(back.slantRangeAccuracyFactor, 0.0125);

    lxconfig::config_t old;
    old.setValue("u_port_id", "4");
    old.setValue("u_slant_range_accuracy_factor", "0.03");
    // A value written with two decimals still loads exactly.
    ASSERT_TRUE(back.load(old, "u_"));
    EXPECT_EQ(back.slantRangeAccuracyFactor, 0.03);
}

// A number that is not finite is neither written nor taken from a file.
TEST(BlendedConsoleConfigs, NumbersThatAreNotFiniteStayOutOfSettings)
{
    blendedGpsSourceConfig_t g;
    g.yOffset = std::numeric_limits<double>::quiet_NaN();
    g.lowQualityAccuracy = std::numeric_limits<float>::infinity();
    lxconfig::config_t cfg;
    g.save(cfg, "g_");
    // NaN and infinite values leave their keys out instead of writing a text.
    EXPECT_FALSE(cfg.hasKey("g_offset_y"));
    EXPECT_FALSE(cfg.hasKey("g_low_quality_accuracy"));

    lxconfig::config_t file;
    file.setValue("g_port_id", "1");
    file.setValue("g_offset_x", "nan");
    file.setValue("g_high_quality_accuracy", "inf");
    blendedGpsSourceConfig_t loaded;
    loaded.xOffset = 2.5;
    // The load still succeeds, but NaN and inf from the file are skipped, leaving 2.5 and the
    // default 5.0.
    ASSERT_TRUE(loaded.load(file, "g_"));
    EXPECT_EQ(loaded.xOffset, 2.5);
    EXPECT_EQ(loaded.highQualityAccuracy, 5.0f);

    lxconfig::config_t t;
    t.setValue("t_name", "B");
    t.setValue("t_latitude", "nan");
    t.setValue("t_longitude", "0.1");
    t.setValue("t_accuracy", "1");
    blendedPositionTargetConfig_t target;
    // A NaN latitude counts as missing, so the numbers stay at their defaults and the load fails.
    EXPECT_FALSE(target.load(t, "t_"));
    EXPECT_EQ(target.latitude, 0.0);
}
