/*
 * Shows six labelled fields for the cursor: latitude, longitude, northing, easting, and the range
 * and bearing from the display offset position. updatePosition only stores the cursor, or blanks
 * every field when given an unset position. A 100 ms timer, run only while toggleActive(true)
 * holds, calls updateDisplay to convert and write the text. The offset comes from
 * displayOffsetPosition values on whichever data stores followDataStore has connected.
 */
#include <hestrel-overhead1/cursorPositionWidget.h>

#include "mapItemText.h"
#include "statusField.h"

#include <hestrel-overhead1/dataStore.h>
#include <hestrel-overhead1/dataStoreId.h>
#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxgeodesy1/coordUV.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace hestrel::overhead {

namespace {
using geodetics = hestrel::geodetics::geodeticSettings_t;
}

struct cursorPositionWidget_t::private_t {
    // Indices 0 to 5 follow the label order: latitude, longitude, northing, easting, range,
    // bearing.
    statusLineEdit_t* fields[6] = {};
    lxgeodesy::coordXY_t cursor;
    lxgeodesy::coordLL_t offset;
    QTimer timer;
};

cursorPositionWidget_t::cursorPositionWidget_t(QWidget* parent) : QWidget(parent), d(new private_t) {
    setObjectName(QStringLiteral("cursorPositionWidget"));
    setWindowTitle(tr("Cursor Position"));
    resize(637, 38);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    const QString labels[6] = {tr("Latitude:"), tr("Longitude:"), tr("Northing:"),
                               tr("Easting:"),  tr("Range:"),     tr("Bearing:")};
    const char* names[6] = {"latitudeLineEdit", "longitudeLineEdit", "northingLineEdit",
                            "eastingLineEdit",  "rangeLineEdit",     "bearingLineEdit"};
    for (int i = 0; i < 6; ++i) {
        row->addWidget(new QLabel(labels[i], this));
        d->fields[i] = makeStatusField(this, names[i]);
        row->addWidget(d->fields[i]);
    }
    d->timer.setInterval(100);
    connect(&d->timer, &QTimer::timeout, this, &cursorPositionWidget_t::updateDisplay);
    // An unset coordinate blanks every field until the first real position arrives.
    updatePosition(lxgeodesy::coordXY_t());
}

cursorPositionWidget_t::~cursorPositionWidget_t() { delete d; }

void cursorPositionWidget_t::followDataStore(dataStore_t* store) {
    // UniqueConnection stops a repeated call with the same store from connecting twice. A null
    // store is ignored.
    if (store)
        connect(store, &dataStore_t::valueChanged, this, &cursorPositionWidget_t::checkDataStoreUpdate,
                Qt::UniqueConnection);
}

void cursorPositionWidget_t::toggleActive(bool on) {
    if (on)
        d->timer.start(100);
    else
        d->timer.stop();
}

void cursorPositionWidget_t::updatePosition(const lxgeodesy::coordXY_t& position) {
    if (!position.isSet()) {
        for (auto* field : d->fields)
            field->setText(vorn_common_qt::NoDataString);
        return;
    }
    d->cursor = position;
}

void cursorPositionWidget_t::checkDataStoreUpdate(unsigned id, double, const QVariant& value) {
    // Only the display offset is read; a value of another type becomes a default coordLL_t.
    if (id == dataStoreId_t::displayOffsetPosition)
        d->offset = dataStore_t::toCoordLL(value);
}

void cursorPositionWidget_t::updateDisplay() {
    using namespace mapText;
    const geodetics& g = geodetics::instance();
    lxgeodesy::coordLL_t ll;
    // With no cursor, or a failed display-to-geographic conversion, every field keeps its previous
    // text.
    if (!d->cursor.isSet() || !g.displayXY2LL(d->cursor, ll))
        return;
    d->fields[0]->setText(latitude(ll.latitude));
    d->fields[1]->setText(longitude(ll.longitude));
    // Northing is the cursor's y and easting its x, each shown with three decimals.
    d->fields[2]->setText(distance(d->cursor.y, 3));
    d->fields[3]->setText(distance(d->cursor.x, 3));
    // If the offset is out of range, range and bearing keep their previous text while the first
    // four fields update.
    if (!inRange(d->offset))
        return;
    double range = 0, bearing = 0;
    if (!g.displayInverse(lxgeodesy::coordUV_t(d->offset), lxgeodesy::coordUV_t(ll), range, bearing))
        return;
    d->fields[4]->setText(distance(range, 3));
    // Below a range of 0.001 the bearing has no meaningful direction, so 0 is shown in its place.
    d->fields[5]->setText(vorn_common_qt::angleString(range < 0.001 ? 0.0 : bearing, 2));
}

}
