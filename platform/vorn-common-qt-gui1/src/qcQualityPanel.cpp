/*
 * Wraps a qualityPanel_t in a Quality Control group box and refreshes it once a second from the
 * watched device, using the data clock. The device is held by QPointer, so once it is destroyed
 * the refreshes pass null and the panel clears itself.
 */
#include <vorn-common-qt-gui1/qcQualityPanel.h>

#include <vorn-common-qt-gui1/qualityPanel.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/timestamp.h>

#include <QGroupBox>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace vorn_common_qt_gui {

struct qcQualityPanel_t::private_t {
    QPointer<vorn_common_qt::remoteDevice_t> device;
    qualityPanel_t* panel = nullptr;
    QTimer timer;
};

qcQualityPanel_t::qcQualityPanel_t(QWidget* parent) : qcPanelBase_t(parent), d(new private_t)
{
    setObjectName(QStringLiteral("qcQualityPanel"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(tr("Quality Control"), this);
    auto* inner = new QVBoxLayout(group);
    d->panel = new qualityPanel_t(group);
    inner->addWidget(d->panel);
    layout->addWidget(group);
    connect(&d->timer, &QTimer::timeout, this, qOverload<>(&qcQualityPanel_t::refresh));
    d->timer.start(1000);
}

qcQualityPanel_t::~qcQualityPanel_t() { delete d; }

void qcQualityPanel_t::setDevice(vorn_common_qt::remoteDevice_t* device)
{
    // Refreshes now instead of waiting up to a second for the timer.
    d->device = device;
    refresh();
}

qualityPanel_t* qcQualityPanel_t::panel() const { return d->panel; }

void qcQualityPanel_t::refresh(double now) { d->panel->update(now, d->device.data()); }

void qcQualityPanel_t::refresh() { refresh(vorn_common_qt::dataTimestamp()); }

}
