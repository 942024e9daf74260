/*
 * Parses CSV lines of survey objects on the import thread. Each line needs at least 11 fields:
 * name, type, line width, line style, polyline flag, warn-area scale, reference point, colour and
 * visibility, then latitude/longitude pairs in degrees. Every field is checked and each failure is
 * reported through fail. A line with no dropping failure becomes a new object_t appended to
 * items_, which objects() returns.
 */
#include <hestrel-overhead1/importObjectsThread.h>
#include <hestrel-overhead1/objectType.h>

#include <hestrel-geodetics1/geodeticSettings.h>

#include <QColor>
#include <QFile>
#include <cmath>

using hestrel::overhead::object_t;

importObjectsThread_t::importObjectsThread_t(QObject* parent) : surveyImportThread_t(parent) {}

void importObjectsThread_t::setInput(QFile* file) { takeFile(file); }

const std::vector<object_t*>& importObjectsThread_t::objects() const { return items_; }

void importObjectsThread_t::readLines(QIODevice& device) {
    using namespace hestrel::overhead;
    const auto& geodetics = hestrel::geodetics::geodeticSettings_t::instance();
    readFields(device, [&](const csvFields_t& f, auto fail) {
        // Too few fields ends the line at once, before any field is indexed.
        if (f.size() < 11) {
            fail("%1: Incorrect number of fields");
            return;
        }
        bool valid = true;
        // A failing check adds its message; `drops` makes the line invalid.
        auto check = [&](bool good, const char* text, bool drops = true) {
            if (!good) {
                fail(text);
                valid = valid && !drops;
            }
            return good;
        };
        unsigned type = 0, lineStyle = 0, polyline = 0, visible = 1;
        int lineWidth = 0, refPoint = 0;
        double scale = 0;
        check(csvToUInt(f[1], type) && type <= objectUnknown, "%1: Invalid Type");
        check(csvToInt(f[2], lineWidth), "%1: Invalid Line Width");
        check(csvToUInt(f[3], lineStyle), "%1: Invalid Line Style");
        check(csvToUInt(f[4], polyline), "%1: Invalid Polyline");
        const bool scaleOk = csvToDouble(f[5], scale);
        check(scaleOk && std::isfinite(scale), "%1: Invalid Warn Area Scale");
        // A bad reference point or visibility is reported but does not drop the line; the value
        // falls back to 0 or to visible.
        if (!check(csvToInt(f[6], refPoint), "%1: Invalid Reference Point", false))
            refPoint = 0;
        const QColor color = QColor::fromString(f[7]);
        check(color.isValid(), "%1: Invalid Color");
        if (!check(csvToUInt(f[8], visible), "%1: Invalid Visibility", false))
            visible = 1;
        std::vector<lxgeodesy::coordLL_t> vertices;
        // Pairs start at field 9, and a trailing odd field is ignored. For example, 12 fields give
        // one pair (9,10) and field 11 is left over.
        for (size_t k = 9; k + 1 < f.size(); k += 2) {
            double lat = 0, lon = 0;
            bool latOk = csvToDouble(f[k], lat);
            bool lonOk = csvToDouble(f[k + 1], lon);
            latOk = check(latOk && std::isfinite(lat) && std::fabs(lat) <= 90, "%1: Invalid latitude");
            lonOk = check(lonOk && std::isfinite(lon) && std::fabs(lon) <= 180, "%1: Invalid longitude");
            lxgeodesy::coordLL_t raw;
            // Degrees become radians, longitude first, and the display position is converted to
            // raw coordinates. Any bad vertex invalidates the whole line instead of being skipped.
            if (latOk && lonOk &&
                check(geodetics.displayToRaw(lxgeodesy::coordLL_t(lon * M_PI / 180, lat * M_PI / 180), raw),
                      "%1: Invalid coordinates"))
                vertices.push_back(raw);
        }
        // A NoGo object must be a closed area with at least three vertices and a warn scale from 1
        // to 2. Other types have no scale range or vertex minimum.
        if (type == objectNoGo) {
            check(polyline == 0, "%1: NoGo object cannot be a polyline");
            check(scale >= 1.0 && scale <= 2.0, "%1: Invalid Warn Area Scale");
            check(vertices.size() >= 3, "%1: Not enough points for a NoGo object");
        }
        if (!valid)
            return;
        // Created only after every check has passed, so a rejected line allocates nothing.
        auto* o = new object_t;
        o->setName(csvText(f[0]));
        o->setType(type);
        o->setLineWidth(lineWidth);
        o->setLineStyle(object_t::lineStyleFromValue(lineStyle));
        o->setIsPolyline(polyline != 0);
        o->setColor(color);
        o->setVisible(visible != 0);
        o->setPoints(vertices);
        o->setWarnAreaScale(scale);
        o->setRefPointIndex(refPoint);
        items_.push_back(o);
    });
}
