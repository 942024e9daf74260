/*
 * Shows a remote receiver's latest position, height, fix mode, HDOP, course, speed and position
 * age in a form of eight right-aligned labels. A one-second timer calls the parameterless refresh,
 * which reads the data clock once and passes that time to refresh(now). refresh(now) rebuilds
 * every row from the device's data items and prints a value only when its item is recent. The
 * device is held through a guarded pointer, so once the device is destroyed every row falls back
 * to the no-data string.
 */
#include <vorn-gui-rovan2/rovanUiNavInfoPage.h>

#include <vorn-message-rovan2/remoteRovanDevice.h>

#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt-gui1/qcGrades.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/timestamp.h>

#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace vorn_common_qt_gui {

using namespace vorn_common_qt;

namespace {
// Row indices into the values, names and titles arrays, all sized by rowCount, so a new row goes
// before rowCount with a matching name and title.
enum row_t { rowLatitude, rowLongitude, rowHeight, rowFixMode, rowHdop, rowCourse, rowSpeed, rowAge, rowCount };
}

struct rovanUiNavInfoPage_t::private_t {
    QPointer<remoteRovanDevice_t> device;
    // Zeroed until the constructor fills every slot; the labels are Qt children of the page.
    QLabel* values[rowCount] = {};
    // Lives in the private data, so deleting d stops and destroys it.
    QTimer timer;
};

rovanUiNavInfoPage_t::rovanUiNavInfoPage_t(remoteRovanDevice_t* device, const QString& title) : d(new private_t)
{
    d->device = device;
    setWindowTitle(title);
    auto* form = new QFormLayout(this);
    const char* names[rowCount] = {"latitudeLabel", "longitudeLabel", "heightLabel", "fixModeLabel",
                                   "hdopLabel", "courseLabel", "speedLabel", "ageLabel"};
    const QString titles[rowCount] = {tr("Latitude:"), tr("Longitude:"), tr("Height:"), tr("Fix Mode:"),
                                      tr("HDOP:"), tr("Course:"), tr("Speed:"), tr("Age (s):")};
    for (int i = 0; i < rowCount; ++i) {
        d->values[i] = new QLabel(QStringLiteral("--"), this);
        d->values[i]->setObjectName(QString::fromLatin1(names[i]));
        d->values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addRow(titles[i], d->values[i]);
    }
    // qOverload<> picks the parameterless refresh, because timeout carries no time argument.
    connect(&d->timer, &QTimer::timeout, this, qOverload<>(&rovanUiNavInfoPage_t::refresh));
    d->timer.start(1000);
    // Fills the rows at once, so they do not keep the "--" placeholder for the first second.
    refresh();
}

// d is a raw owning pointer; its timer and guarded pointer go with it.
rovanUiNavInfoPage_t::~rovanUiNavInfoPage_t() { delete d; }

void rovanUiNavInfoPage_t::refresh(double now)
{
    QString texts[rowCount];
    // Every row starts as the no-data string, so a missing device or a stale item blanks just that
    // row.
    std::fill(std::begin(texts), std::end(texts), NoDataString);
    if (const remoteRovanDevice_t* dev = d->device) {
        const guiSettings_t& gui = guiSettings_t::get();
        const latLonStringOptions_t options(gui.latLonFormat());
        const auto& position = dev->inputPosition();
        if (position.isRecent(now, vorn_common_qt::recentWindow)) {
            texts[rowLatitude] = latitudeString(position.value.latitude, options);
            texts[rowLongitude] = longitudeString(position.value.longitude, options);
        }
        // Age depends only on validity, not recency, so it keeps counting after latitude and
        // longitude have gone blank.
        if (position.valid)
            texts[rowAge] = QString::number(std::max(0.0, now - position.time), 'f', 1);
        // Shows the ellipsoidal height to two decimals in the user's distance unit.
        if (dev->ellipsoidalHeight().isRecent(now, vorn_common_qt::recentWindow))
            texts[rowHeight] = distanceString(dev->ellipsoidalHeight().value, gui.distanceUnit(), 2);
        if (dev->fixMode().isRecent(now, vorn_common_qt::recentWindow))
            texts[rowFixMode] = qcGrades_t::fixModeText(dev->fixMode().value);
        if (dev->hdop().isRecent(now, vorn_common_qt::recentWindow))
            texts[rowHdop] = QString::number(dev->hdop().value, 'f', 1);
        if (dev->courseOverGround().isRecent(now, vorn_common_qt::recentWindow))
            texts[rowCourse] = angleString(dev->courseOverGround().value, 1);
        if (dev->speedOverGround().isRecent(now, vorn_common_qt::recentWindow))
            texts[rowSpeed] = speedString(dev->speedOverGround().value, gui.speedUnit(), 1);
    }
    for (int i = 0; i < rowCount; ++i)
        d->values[i]->setText(texts[i]);
}

// One clock read per refresh, so all rows judge recency against the same instant.
void rovanUiNavInfoPage_t::refresh() { refresh(dataTimestamp()); }

}
