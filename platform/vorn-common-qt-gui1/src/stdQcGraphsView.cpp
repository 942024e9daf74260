/*
 * View of two rolling graphs, HDOP and input-position age, held in one deviceGraphSet_t that an
 * internal timer ticks once a second. The history duration asked for sets how many samples each
 * graph keeps.
 */
#include <vorn-common-qt-gui1/stdQcGraphsView.h>

#include <vorn-common-qt-gui1/deviceGraphSet.h>
#include <vorn-common-qt-gui1/hdopGraph.h>
#include <vorn-common-qt-gui1/positionAgeGraph.h>

#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vorn_common_qt_gui {

struct stdQcGraphsView_t::private_t {
    double duration = defaultDuration;
    deviceGraphSet_t* set = nullptr;
    QTimer timer;
};

stdQcGraphsView_t::stdQcGraphsView_t(double duration, QWidget* parent) : qcGraphsView_t(parent), d(new private_t)
{
    setObjectName(QStringLiteral("stdQcGraphsView"));
    // A duration that is not finite or is shorter than two ticks keeps defaultDuration.
    if (std::isfinite(duration) && duration >= 2 * deviceGraph_t::tickInterval)
        d->duration = duration;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    d->set = new deviceGraphSet_t(this);
    // Samples are the duration divided by tickInterval, capped at a week of seconds and truncated;
    // with a tickInterval of 1, a duration of 600 gives 600 samples.
    const int samples = int(std::min(d->duration / deviceGraph_t::tickInterval, 7.0 * 86400.0));
    for (deviceGraph_t* graph : {static_cast<deviceGraph_t*>(new hdopGraph_t), static_cast<deviceGraph_t*>(new positionAgeGraph_t)}) {
        graph->setCapacity(samples);
        d->set->addSource(graph);
    }
    layout->addWidget(d->set);
    connect(&d->timer, &QTimer::timeout, d->set, &deviceGraphSet_t::tick);
    d->timer.start(1000);
}

stdQcGraphsView_t::~stdQcGraphsView_t() { delete d; }

double stdQcGraphsView_t::duration() const { return d->duration; }
void stdQcGraphsView_t::setDevice(vorn_common_qt::remoteDevice_t* device) { d->set->setDevice(device); }
deviceGraphSet_t* stdQcGraphsView_t::graphSet() const { return d->set; }
void stdQcGraphsView_t::sample(double now) { d->set->sample(now); }

}
