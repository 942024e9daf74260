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
    readFields(device, [&](const QStringList& f, auto fail) {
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
        bool ok = false;
        const unsigned type = f[1].toUInt(&ok, 10);
        check(ok && type <= objectUnknown, "%1: Invalid Type");
        const int lineWidth = f[2].toInt(&ok, 10);
        check(ok, "%1: Invalid Line Width");
        const unsigned lineStyle = f[3].toUInt(&ok, 10);
        check(ok, "%1: Invalid Line Style");
        const unsigned polyline = f[4].toUInt(&ok, 10);
        check(ok, "%1: Invalid Polyline");
        const double scale = f[5].toDouble(&ok);
        check(ok && std::isfinite(scale), "%1: Invalid Warn Area Scale");
        int refPoint = f[6].toInt(&ok, 10);
        if (!check(ok, "%1: Invalid Reference Point", false))
            refPoint = 0;
        const QColor color = QColor::fromString(f[7]);
        check(color.isValid(), "%1: Invalid Color");
        unsigned visible = f[8].toUInt(&ok, 10);
        if (!check(ok, "%1: Invalid Visibility", false))
            visible = 1;
        std::vector<lxgeodesy::coordLL_t> vertices;
        for (qsizetype k = 9; k + 1 < f.size(); k += 2) {
            bool latOk = false, lonOk = false;
            const double lat = f[k].toDouble(&latOk);
            const double lon = f[k + 1].toDouble(&lonOk);
            latOk = check(latOk && std::isfinite(lat) && std::fabs(lat) <= 90, "%1: Invalid latitude");
            lonOk = check(lonOk && std::isfinite(lon) && std::fabs(lon) <= 180, "%1: Invalid longitude");
            lxgeodesy::coordLL_t raw;
            if (latOk && lonOk &&
                check(geodetics.displayToRaw(lxgeodesy::coordLL_t(lon * M_PI / 180, lat * M_PI / 180), raw),
                      "%1: Invalid coordinates"))
                vertices.push_back(raw);
        }
        if (type == objectNoGo) {
            check(polyline == 0, "%1: NoGo object cannot be a polyline");
            check(scale >= 1.0 && scale <= 2.0, "%1: Invalid Warn Area Scale");
            check(vertices.size() >= 3, "%1: Not enough points for a NoGo object");
        }
        if (!valid)
            return;
        auto* o = new object_t;
        o->setName(f[0]);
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
