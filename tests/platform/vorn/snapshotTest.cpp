/*
 * Tests the HTML snapshot helpers. Text written into the device table, headers and rows must be
 * HTML-escaped. snapshotRow_t formats each value kind into a two-cell table row. snapshotValueRow
 * prints the data cache's current value for an item, or None.
 */
#include <vorn/data_cache.h>
#include <vorn/dev_controller.h>
#include <vorn/snapshot.h>
#include <vorn/strings.h>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

TEST(Snapshot, EveryTextIsEscaped)
{
    const std::string evil = "<script>alert('x')</script> & \"q\"";
    const std::string escaped = "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;q&quot;";
    std::ostringstream os;
    // The text goes to five places: the device table, the header, the subheader, and a row's label
    // and its text. Each must hold the escaped form, which gives the count of 5.
    vorn::snapshotDeviceTable(os, evil);
    vorn::snapshotHeader(os, evil);
    vorn::snapshotSubheader(os, evil);
    vorn::snapshotRow_t(evil).setText(evil).write(os);
    const std::string html = os.str();
    EXPECT_EQ(html.find("<script>"), std::string::npos) << html;
    size_t count = 0;
    // Searching again from p + 1 finds every later occurrence, including one that starts right
    // after the previous match.
    for (size_t p = html.find(escaped); p != std::string::npos; p = html.find(escaped, p + 1))
        ++count;
    EXPECT_EQ(count, 5u) << html;

    vorn::dev_controller_t controller;
    // Port 4 has a name but no device attached, so the description shows (Unknown) after the
    // escaped name.
    controller.setPortName(4, "<b>GPS</b>");
    std::ostringstream row;
    vorn::snapshotRow_t("Source Device").setText(vorn::snapshotDeviceDesc(&controller, 4)).write(row);
    EXPECT_EQ(row.str(), "<tr><td>Source Device</td><td>&lt;b&gt;GPS&lt;/b&gt; (Unknown)</td></tr>\n");
    // Port 255, never named and without a device, gives None_str.
    EXPECT_EQ(vorn::snapshotDeviceDesc(&controller, 255), vorn::None_str);
}

TEST(Snapshot, RowsFormatNumbersAnglesAndCoordinates)
{
    struct rowCase { vorn::snapshotRow_t row; std::string value; };
    // deg converts degrees to radians, and the angle setters take radians. A heading wraps -10
    // degrees to 350, while an angle keeps its sign. A latitude of 10 degrees 59.999999 minutes
    // rounds the minutes to 60.0000 at four places, which carries into 11 degrees 00.0000. A row
    // given no value leaves its cell empty.
    const double deg = M_PI / 180.0;
    // 0.5 rad = 28.647889757 deg = 28 deg 38.8734 min (28.647889757 - 28 = 0.647889757; * 60 = 38.8733854).
    const rowCase cases[] = {
        {vorn::snapshotRow_t("a").setDouble(1.005, 0), "1"},
        {vorn::snapshotRow_t("a").setDouble(2.5, 2), "2.50"},
        {vorn::snapshotRow_t("a").setFloat(5.0f, 2), "5.00"},
        {vorn::snapshotRow_t("a").setDouble(0.02 * 100, 0), "2"},
        {vorn::snapshotRow_t("a").setUnsigned(4000000000u), "4000000000"},
        {vorn::snapshotRow_t("a").setAngle(-10 * deg, 2), "-10.00&deg;"},
        {vorn::snapshotRow_t("a").setHeading(-10 * deg, 1), "350.0&deg;"},
        {vorn::snapshotRow_t("a").setLatitude(0.5), "28&deg;38.8734' N"},
        {vorn::snapshotRow_t("a").setLongitude(-0.5), "28&deg;38.8734' W"},
        {vorn::snapshotRow_t("a").setLatitude((10 + 59.999999 / 60) * deg), "11&deg;00.0000' N"},
        {vorn::snapshotRow_t("a"), ""},
    };
    for (const auto& c : cases) {
        std::ostringstream os;
        c.row.write(os);
        // Every row has the same shape: a label cell, a value cell and a newline.
        EXPECT_EQ(os.str(), "<tr><td>a</td><td>" + c.value + "</td></tr>\n");
    }
}

TEST(Snapshot, CurrentValueRowsReadTheCache)
{
    vorn::data_cache_t cache;
    vorn::data_cog_t cog;
    cog.value = 1.0f;   // not valid
    cache.add(cog);
    vorn::data_heave_t heave;
    heave.value = 0.25f;
    cache.add(heave);
    std::ostringstream os;
    vorn::snapshotValueRow(os, cache, vorn::sv_heave);
    vorn::snapshotValueRow(os, cache, vorn::sv_course);
    vorn::snapshotValueRow(os, cache, vorn::sv_latitude);
    // Course reads the cog item, which was added but never made valid, so it prints None, just
    // like latitude, for which the cache holds no item at all.
    EXPECT_EQ(os.str(), "<tr><td>Heave (m)</td><td>0.25</td></tr>\n"
                        "<tr><td>Course</td><td>None</td></tr>\n"
                        "<tr><td>Latitude</td><td>None</td></tr>\n");
}
