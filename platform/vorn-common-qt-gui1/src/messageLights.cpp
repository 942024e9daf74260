/*
 * Shows one label per message id as a light, lit while that message was received within litAge of
 * now. Reception times are recorded through setReceptionTime, and a one-second timer calls refresh
 * with the current data timestamp to update the labels. All lights go unlit once the device is
 * gone.
 */
#include <vorn-common-qt-gui1/messageLights.h>

#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/timestamp.h>

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <map>

namespace vorn_common_qt_gui {

const QString messageLights_t::unlitText = QStringLiteral("--");
const QString messageLights_t::litText = QStringLiteral("\u25cf");

struct messageLights_t::private_t {
    struct light_t {
        QPointer<QLabel> label;
        bool received = false;
        double time = 0;
    };
    QPointer<vorn_common_qt::remoteDevice_t> device;
    std::map<unsigned, light_t> lights;
    QTimer timer;
};

messageLights_t::messageLights_t(vorn_common_qt::remoteDevice_t* device, QObject* parent)
    : QObject(parent), d(new private_t)
{
    d->device = device;
    // qOverload picks the refresh that takes no arguments, since timeout carries no time.
    connect(&d->timer, &QTimer::timeout, this, qOverload<>(&messageLights_t::refresh));
    d->timer.start(1000);
}

messageLights_t::~messageLights_t() { delete d; }

void messageLights_t::addLight(unsigned id, QLabel* label)
{
    // operator[] creates the entry or replaces its label; an existing entry keeps its reception
    // state.
    auto& l = d->lights[id];
    l.label = label;
    if (label) {
        label->setTextFormat(Qt::PlainText);
        label->setText(unlitText);
    }
}

QLabel* messageLights_t::light(unsigned id) const
{
    const auto it = d->lights.find(id);
    return it == d->lights.end() ? nullptr : it->second.label.data();
}

void messageLights_t::setReceptionTime(unsigned id, double time)
{
    const auto it = d->lights.find(id);
    // Ids never added through addLight are ignored.
    if (it == d->lights.end())
        return;
    it->second.received = true;
    it->second.time = time;
}

void messageLights_t::refresh(double now)
{
    for (auto& [id, l] : d->lights) {
        // Labels destroyed elsewhere read as null through their QPointer and are skipped.
        if (!l.label)
            continue;
        // A message never received stays unlit whatever its stored time.
        const bool lit = d->device && l.received && vorn_common_qt::isDataRecent(l.time, now, litAge);
        l.label->setText(lit ? litText : unlitText);
        l.label->setStyleSheet(lit ? QStringLiteral("color: #1a9e1a;") : QString());
    }
}

void messageLights_t::refresh() { refresh(vorn_common_qt::dataTimestamp()); }

}
