/*
 * Parses CSV lines of survey points on the import thread. Each line has exactly 9 fields: name,
 * latitude, longitude, type, visibility, watch circle, joined flag, NoGo warn and NoGo alert
 * distance. Distances are read in the unit given to setInput and converted to metres, and the
 * position goes from display degrees to raw coordinates. A line with any failed check yields
 * nothing. Otherwise a new point_t is appended to items_.
 */
#include <hestrel-overhead1/importPointsThread.h>
#include <hestrel-overhead1/pointType.h>

#include <hestrel-geodetics1/geodeticSettings.h>

#include <QFile>
#include <cmath>

using hestrel::overhead::point_t;

importPointsThread_t::importPointsThread_t(QObject* parent) : surveyImportThread_t(parent) {}

void importPointsThread_t::setInput(QFile* file, vorn_common_qt::distanceUnit_t unit) {
    takeFile(file);
    unit_ = unit;
}

const std::vector<point_t*>& importPointsThread_t::points() const { return items_; }

namespace {

// A finite number; "nan" and "inf" are no coordinates or distances.
bool toNumber(QByteArrayView text, double& value) {
    return hestrel::overhead::csvToDouble(text, value) && std::isfinite(value);
}

}

void importPointsThread_t::readLines(QIODevice& device) {
    using namespace hestrel::overhead;
    const auto& geodetics = hestrel::geodetics::geodeticSettings_t::instance();
    readFields(device, [&](const csvFields_t& f, auto fail) {
        if (f.size() != 9) {
            fail("%1: Incorrect number of fields");
            return;
        }
        bool ok = true;
        auto check = [&](bool good, const char* text) {
            if (!good) {
                fail(text);
                ok = false;
            }
            return good;
        };
        double lat = 0, lon = 0;
        const bool latOk = check(toNumber(f[1], lat) && std::fabs(lat) <= 90, "%1: Invalid latitude");
        const bool lonOk = check(toNumber(f[2], lon) && std::fabs(lon) <= 180, "%1: Invalid longitude");
        lxgeodesy::coordLL_t raw;
        // Conversion is attempted only when both numbers are valid, so a bad latitude is not also
        // reported as bad coordinates.
        if (latOk && lonOk)
            check(geodetics.displayToRaw(lxgeodesy::coordLL_t(lon * M_PI / 180, lat * M_PI / 180), raw),
                  "%1: Invalid coordinates");
        unsigned type = 0;
        check(csvToUInt(f[3], type) && type <= pointUnknown, "%1: Invalid Type");
        unsigned visible = 1;
        if (!csvToUInt(f[4], visible)) {
            fail("%1: Invalid Visibility");   // reported, yet the point still comes, visible
            visible = 1;
        }
        // Rejects non-finite values and any result below zero after conversion to metres.
        auto distance = [&](QByteArrayView text, double& metres) {
            if (!toNumber(text, metres))
                return false;
            metres = vorn_common_qt::convertDistance(metres, unit_, vorn_common_qt::distanceMetres);
            return metres >= 0;
        };
        double warn = 0, alert = 0, watchCircle = 0;
        const bool warnOk = check(distance(f[7], warn), "%1: Invalid NoGo Warn");
        const bool alertOk = check(distance(f[8], alert), "%1: Invalid NoGo Alert");
        // A NoGo point needs warn above alert, and for any type, when both are positive, alert
        // must be below warn. For example, warn 50 and alert 20 pass, while a NoGo point with both
        // at 0 fails.
        if (warnOk && alertOk)
            check(!(type == pointNoGo && warn <= alert) && !(warn > 0 && alert > 0 && alert >= warn),
                  "%1: NoGo Warn must be greater than NoGo Alert");
        check(distance(f[5], watchCircle), "%1: Invalid Watch Circle");
        unsigned joined = 0;
        check(csvToUInt(f[6], joined), "%1: Invalid Joined Point");
        if (!ok)
            return;
        auto* p = new point_t;
        p->setName(csvText(f[0]));
        p->setPosition(raw);
        p->setType(type);
        p->setVisible(visible != 0);
        // NoGo points keep only the NoGo distances, and other types keep only the watch circle and
        // joined flag. The unused fields are still checked.
        if (type == pointNoGo) {
            p->setNoGoWarnDistance(warn);
            p->setNoGoAlertDistance(alert);
        } else {
            p->setWatchCircle(watchCircle);
            p->setJoinedPoint(joined != 0);
        }
        // No colour column is read; the colour follows from the type.
        p->setColor(pointTypeColor(pointType_t(type)));
        items_.push_back(p);
    });
}
