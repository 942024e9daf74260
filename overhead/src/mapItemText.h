/*
 * Inline helpers shared by the hover tables of the map items. Each formatter reads the GUI
 * settings singleton on every call, so a changed unit or lat/lon option shows in the next table
 * built. Angles arrive in radians and lengths in metres.
 */
#pragma once
// The pieces of the map items' hover tables: names escaped, positions and
// distances in the console's formats and units.

#include <lxgeodesy1/coordLL.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>

#include <QString>

#include <cmath>
#include <limits>

namespace hestrel::overhead::mapText {

inline QString escaped(const QString& text) { return text.toHtmlEscaped(); }

inline QString latitude(double radians) {
    return vorn_common_qt::latitudeString(radians, vorn_common_qt_gui::guiSettings_t::get().latLonOptions());
}

inline QString longitude(double radians) {
    return vorn_common_qt::longitudeString(radians, vorn_common_qt_gui::guiSettings_t::get().latLonOptions());
}

inline QString distance(double metres, int decimals) {
    return vorn_common_qt::distanceString(metres, vorn_common_qt_gui::guiSettings_t::get().distanceUnit(), decimals);
}

inline bool inRange(const lxgeodesy::coordLL_t& p) {
    // Inclusive bounds in radians. A NaN fails every comparison and so counts as out of range.
    return p.latitude >= -M_PI_2 && p.latitude <= M_PI_2 && p.longitude >= -M_PI && p.longitude <= M_PI;
}

// The largest double marks an unset value; anything else, NaN included, counts as set.
inline bool isSet(double v) { return v != std::numeric_limits<double>::max(); }

// "<tr><td>label</td><td>value</td></tr>"
inline QString row(const QString& label, const QString& value) {
    return QStringLiteral("<tr><td>") + label + QStringLiteral("</td><td>") + value + QStringLiteral("</td></tr>");
}

inline QString blankRow() { return QStringLiteral("<tr><td>&nbsp;</td></tr>"); }

}
