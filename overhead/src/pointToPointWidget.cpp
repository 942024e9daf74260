/*
 * Shows both measurement ends as latitude, longitude, northing and easting, with the range and
 * bearing between them, in read-only status fields. updatePointToPointCoords clears both ends,
 * places each given projected point and converts it to display latitude and longitude.
 * updateLabels then fills every field from those values, showing the no-data string for anything
 * unset. A change of display coordinate system clears both ends.
 */
#include <hestrel-overhead1/pointToPointWidget.h>

#include "mapItemText.h"
#include "statusField.h"

#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxgeodesy1/coordUV.h>

#include <QGridLayout>
#include <QLabel>

namespace hestrel::overhead {

namespace {
using geodetics = hestrel::geodetics::geodeticSettings_t;
}

struct pointToPointWidget_t::private_t {
    struct end_t {
        statusLineEdit_t* latitude = nullptr;
        statusLineEdit_t* longitude = nullptr;
        statusLineEdit_t* northing = nullptr;
        statusLineEdit_t* easting = nullptr;
        lxgeodesy::coordLL_t ll;
        lxgeodesy::coordXY_t xy;
    };
    end_t ends[2];
    statusLineEdit_t* range = nullptr;
    statusLineEdit_t* bearing = nullptr;
};

pointToPointWidget_t::pointToPointWidget_t(QWidget* parent) : QWidget(parent), d(new private_t) {
    setObjectName(QStringLiteral("pointToPointWidget"));
    setWindowTitle(tr("Point to Point Measurements"));
    resize(535, 90);
    auto* grid = new QGridLayout(this);
    // The object names follow the grid row by row, in the same field order as labels.
    const char* names[2][4] = {
        {"pt1LatitudeLineEdit", "pt1LongitudeLineEdit", "pt1NorthingLineEdit", "pt1EastingLineEdit"},
        {"pt2LatitudeLineEdit", "pt2LongitudeLineEdit", "pt2NorthingLineEdit", "pt2EastingLineEdit"}};
    const QString labels[4] = {tr("Latitude:"), tr("Longitude:"), tr("Northing:"), tr("Easting:")};
    for (int row = 0; row < 2; ++row) {
        grid->addWidget(new QLabel(tr("Point %1:").arg(row + 1), this), row, 0);
        statusLineEdit_t** fields[4] = {&d->ends[row].latitude, &d->ends[row].longitude,
                                                    &d->ends[row].northing, &d->ends[row].easting};
        for (int i = 0; i < 4; ++i) {
            // Each field sits to the right of its label. For example, the second end's easting
            // (row 1, i 3) has its label in column 7 and its field in column 8; column 0 holds the
            // point's name.
            grid->addWidget(new QLabel(labels[i], this), row, 1 + 2 * i);
            *fields[i] = makeStatusField(this, names[row][i]);
            grid->addWidget(*fields[i], row, 2 + 2 * i);
        }
    }
    // Range and bearing share the third row, in the same columns as the first latitude and
    // longitude.
    grid->addWidget(new QLabel(tr("Range:"), this), 2, 1);
    d->range = makeStatusField(this, "rangeLineEdit");
    grid->addWidget(d->range, 2, 2);
    grid->addWidget(new QLabel(tr("Bearing:"), this), 2, 3);
    d->bearing = makeStatusField(this, "bearingLineEdit");
    grid->addWidget(d->bearing, 2, 4);
    connect(&geodetics::instance(), &geodetics::displayCSChanged, this, &pointToPointWidget_t::clear);
    updateLabels();
}

pointToPointWidget_t::~pointToPointWidget_t() { delete d; }

// Both ends are cleared before the new ones are placed, so a failed conversion cannot leave an old
// position behind.
void pointToPointWidget_t::updatePointToPointCoords(const lxgeodesy::coordXY_t& left, const lxgeodesy::coordXY_t& right) {
    for (auto& end : d->ends) {
        end.ll = lxgeodesy::coordLL_t();
        end.xy = lxgeodesy::coordXY_t();
    }
    updateLabels();
    updateLeftPoint(left);
    updateRightPoint(right);
    updateLabels();
}

void pointToPointWidget_t::clear() {
    for (auto& end : d->ends) {
        end.ll = lxgeodesy::coordLL_t();
        end.xy = lxgeodesy::coordXY_t();
    }
    updateLabels();
}

namespace {
// The projected point is always kept; its latitude and longitude stay unset when it is unset or
// cannot be converted.
void place(lxgeodesy::coordXY_t& xy, lxgeodesy::coordLL_t& ll, const lxgeodesy::coordXY_t& point) {
    xy = point;
    ll = lxgeodesy::coordLL_t();
    if (point.isSet() && !geodetics::instance().displayXY2LL(point, ll))
        ll = lxgeodesy::coordLL_t();
}
}

void pointToPointWidget_t::updateLeftPoint(const lxgeodesy::coordXY_t& p) { place(d->ends[0].xy, d->ends[0].ll, p); }
void pointToPointWidget_t::updateRightPoint(const lxgeodesy::coordXY_t& p) { place(d->ends[1].xy, d->ends[1].ll, p); }

void pointToPointWidget_t::updateLabels() {
    using namespace mapText;
    const QString& noData = vorn_common_qt::NoDataString;
    for (auto& end : d->ends) {
        // Latitude and longitude are shown only when inRange accepts them, while northing and
        // easting need only be set.
        const bool ll = inRange(end.ll);
        end.latitude->setText(ll ? latitude(end.ll.latitude) : noData);
        end.longitude->setText(ll ? longitude(end.ll.longitude) : noData);
        const bool xy = end.xy.isSet();
        end.northing->setText(xy ? distance(end.xy.y, 3) : noData);
        end.easting->setText(xy ? distance(end.xy.x, 3) : noData);
    }
    // Range and bearing start at the largest double, and isSet reads that value as no data.
    double range = std::numeric_limits<double>::max(), bearing = range;
    if (inRange(d->ends[0].ll) && inRange(d->ends[1].ll)) {
        double r = 0, b = 0;
        if (geodetics::instance().displayInverse(lxgeodesy::coordUV_t(d->ends[0].ll),
                                                 lxgeodesy::coordUV_t(d->ends[1].ll), r, b)) {
            range = r;
            bearing = b;
        }
    }
    d->range->setText(isSet(range) ? distance(range, 3) : noData);
    // Below one millimetre the bearing is shown as 0. For example, ends 0.0004 m apart read range
    // 0.000 and bearing 0.
    if (isSet(range) && range < 0.001)
        d->bearing->setText(vorn_common_qt::angleString(0, 2));   // two coincident points read bearing 0
    else
        d->bearing->setText(isSet(bearing) ? vorn_common_qt::angleString(bearing, 2) : noData);
}

}
