// Device graphs: the sample ring, gaps, and the drawing of min/max per column.
#include <vorn-common-qt-gui1/deviceGraphSet.h>
#include <vorn-common-qt-gui1/heaveGraph.h>
#include <vorn-common-qt-gui1/pitchGraph.h>
#include <vorn-common-qt-gui1/rollGraph.h>

#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/remoteDevice.h>

#include <QDir>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vorn_common_qt_gui;

namespace {

vorn_common_qt::remoteDevice_t* addAttitudeDevice(vorn_common_qt::remoteController_t& c) {
    vorn_common_qt::deviceInfo_t info;
    info.typeName = info.deviceName = "tss";
    info.displayName = "TSS";
    return c.addDevice(5, "COM5", info);
}

TEST(DeviceGraph, RingKeepsTheNewestSamples) {
    rollGraph_t graph;
    EXPECT_EQ(graph.capacity(), 3600);
    graph.setCapacity(4);
    for (int i = 0; i < 6; ++i)
        graph.addSample(100.0 + i, i);
    EXPECT_EQ(graph.sampleCount(), 4);
    double lo = 0, hi = 0;
    graph.range(lo, hi);   // symmetric, following the largest kept value (5)
    EXPECT_EQ(lo, -5.0);
    EXPECT_EQ(hi, 5.0);
    graph.clear();
    EXPECT_EQ(graph.sampleCount(), 0);
}

struct sampleCase {
    const char* name;
    double age;          // seconds since the roll reading
    bool valid;
    bool expectValue;
};

class DeviceGraphSample : public ::testing::TestWithParam<sampleCase> {};

// 0.1 rad = 5.729577951 degrees (0.1 * 180 / pi by hand).
TEST_P(DeviceGraphSample, RecentValidValueElseGap) {
    const sampleCase& c = GetParam();
    vorn_common_qt::remoteController_t controller;
    vorn_common_qt::remoteDevice_t* device = addAttitudeDevice(controller);
    if (c.valid)
        device->updateRoll(0.1f, 1000.0 - c.age);
    rollGraph_t graph;
    graph.setCapacity(2);
    graph.sample(1000.0, device);
    graph.sample(1001.0, nullptr);   // no device: always a gap
    ASSERT_EQ(graph.sampleCount(), 2);
    double lo = 0, hi = 0;
    graph.range(lo, hi);
    EXPECT_NEAR(hi, c.expectValue ? 5.729577951 : 1.0, 1e-5) << c.name;
}

INSTANTIATE_TEST_SUITE_P(, DeviceGraphSample, ::testing::Values(
    sampleCase{"fresh", 0.0, true, true},
    sampleCase{"three seconds old", 3.0, true, true},
    sampleCase{"older than three seconds", 3.5, true, false},
    sampleCase{"never reported", 0.0, false, false}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(DeviceGraphSet, GraphsInOrderAndGapsOnceTheDeviceIsGone) {
    vorn_common_qt::remoteController_t controller;
    deviceGraphSet_t set;
    set.addSource(new rollGraph_t);
    set.addSource(new pitchGraph_t);
    set.addSource(new heaveGraph_t);
    ASSERT_EQ(set.graphs().size(), 3);
    EXPECT_EQ(set.graphs()[0]->title(), "Roll");
    EXPECT_EQ(set.graphs()[1]->title(), "Pitch");
    EXPECT_EQ(set.graphs()[2]->title(), "Heave");
    vorn_common_qt::remoteDevice_t* device = addAttitudeDevice(controller);
    set.setDevice(device);
    device->updateHeave(2.5f, 500.0);
    set.sample(500.0);
    controller.removeAllDevices();
    EXPECT_EQ(set.device(), nullptr);
    set.sample(501.0);
    double lo = 0, hi = 0;
    set.graphs()[2]->range(lo, hi);
    EXPECT_EQ(hi, 2.5);
    EXPECT_EQ(set.graphs()[2]->sampleCount(), 2);
}

// An hour of roll at 1 Hz: 0 degrees, a gap from sample 1200 to 1799 and a
// +5 degree spike at sample 2400, drawn 1200 columns wide, range -10 to 10.
TEST(DeviceGraph, HourWithGapAndSpikeDrawsOnComputedPixels) {
    rollGraph_t graph;
    graph.setFixedRange(-10, 10);
    graph.resize(deviceGraph_t::leftMargin + 1200 + deviceGraph_t::rightMargin,
                 deviceGraph_t::topMargin + 178 + deviceGraph_t::bottomMargin);
    const double t0 = 1699999998;   // a whole number of 3 s columns since time 0
    for (int i = 0; i < 3600; ++i) {
        double v = 0;
        if (i >= 1200 && i < 1800)
            v = std::numeric_limits<double>::quiet_NaN();
        if (i == 2400)
            v = 5;
        graph.addSample(t0 + i, v);
    }
    const QImage image = graph.grab().toImage();
    QDir().mkpath(SCREENSHOT_DIR);
    image.save(SCREENSHOT_DIR "/roll-graph-hour.png");
    const QRgb line = graph.palette().color(QPalette::Highlight).rgb();
    auto painted = [&](int column, int y) { return image.pixel(deviceGraph_t::leftMargin + column, y) == line; };
    auto columnEmpty = [&](int column) {
        for (int y = deviceGraph_t::topMargin; y < deviceGraph_t::topMargin + 178; ++y)
            if (painted(column, y))
                return false;
        return true;
    };
    // By hand: the plot spans 3600 s over 1200 columns of 3 s each, counted
    // from time 0, and ends with the column of the last sample (t0 + 3599), so
    // sample i falls in column floor(i / 3); rows are
    // 18 + round((10 - v) / 20 * 177): 0 deg -> 18 + round(88.5) = 107,
    // +5 deg -> 18 + round(44.25) = 62.
    const int zeroRow = 107, spikeRow = 62;
    EXPECT_TRUE(painted(100, zeroRow));
    EXPECT_TRUE(painted(399, zeroRow));     // sample 1199, the last before the gap
    for (int column = 400; column < 600; ++column)
        ASSERT_TRUE(columnEmpty(column)) << column;
    EXPECT_TRUE(painted(600, zeroRow));     // sample 1800, the first after it
    EXPECT_TRUE(painted(800, spikeRow));    // sample 2400
    EXPECT_TRUE(painted(800, zeroRow));     // joined to its neighbours
    EXPECT_FALSE(painted(800, spikeRow - 1));
    EXPECT_FALSE(painted(799, spikeRow));
    EXPECT_FALSE(painted(801, spikeRow));
}

// A graph painted tick by tick keeps its columns between paints; what it
// shows must be what a graph given the same ring at once shows, through gaps,
// a clock step and the ring's oldest samples leaving.
TEST(DeviceGraph, PaintedTickByTickShowsWhatAFreshGraphShows) {
    const QSize size(deviceGraph_t::leftMargin + 300 + deviceGraph_t::rightMargin,
                     deviceGraph_t::topMargin + 80 + deviceGraph_t::bottomMargin);
    auto value = [](int i) {
        if (i % 97 > 90)
            return std::numeric_limits<double>::quiet_NaN();
        return 4.0 * std::sin(i * 0.07) + (i % 53 == 0 ? 3.0 : 0.0);
    };
    auto time = [](int i) { return 5000.0 + i + (i > 700 ? 2.5 : 0.0); };   // one step of the clock
    rollGraph_t ticking;
    ticking.setCapacity(600);
    ticking.setFixedRange(-8, 8);
    ticking.resize(size);
    for (int i = 0; i < 1500; ++i) {
        ticking.addSample(time(i), value(i));
        if (i % 7 == 0 || i > 1400)
            ticking.grab();
    }
    rollGraph_t fresh;
    fresh.setCapacity(600);
    fresh.setFixedRange(-8, 8);
    fresh.resize(size);
    for (int i = 1500 - 600; i < 1500; ++i)
        fresh.addSample(time(i), value(i));
    EXPECT_EQ(ticking.grab().toImage(), fresh.grab().toImage());
}

}
