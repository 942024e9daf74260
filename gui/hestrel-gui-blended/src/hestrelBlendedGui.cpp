/*
 * Implements the blended device GUI by linking the blended model's signals to
 * configurationModified, building a stored-sources record from the model for saving, and replaying
 * stored sources into the model on loading. private_t keeps a copy of the port's keys from the
 * last load, and saveSettings writes that copy back until the model reports a valid update rate.
 * Saving, loading and ownsSettingsKey need a blended model that has a port; without one they do no
 * more than the base class.
 */
#include <hestrel-gui-blended/hestrelBlendedGui.h>

#include <vorn-gui-blended1/blendedGraphSet.h>
#include <vorn-gui-blended1/blendedStoredSources.h>
#include <vorn-gui-blended1/blendedUiConfig.h>
#include <vorn-gui-blended1/blendedUiStatus.h>

#include <lxconfig4/config.h>
#include <vorn-common-qt-gui1/attitudeQualityConfigWidget.h>
#include <vorn-common-qt-gui1/attitudeQualityDisplayWidget.h>
#include <vorn-common-qt-gui1/hestrelPage.h>
#include <vorn-common-qt-gui1/hestrelPageGroup.h>
#include <vorn-common-qt1/remotePort.h>
#include <vorn-message-blended1/attitudeBlender.h>
#include <vorn-message-blended1/blendedAttitudeSource.h>
#include <vorn-message-blended1/blendedHeadingSource.h>
#include <vorn-message-blended1/blendedInputForbid.h>
#include <vorn-message-blended1/blendedPositionSource.h>
#include <vorn-message-blended1/blendedPositionTarget.h>
#include <vorn-message-blended1/headingBlender.h>
#include <vorn-message-blended1/positionBlender.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <QMenu>

namespace vorn_common_qt_gui {

using vorn_common_qt::remoteBlendedDevice_t;

struct hestrelBlendedGui_t::private_t {
    // The port's keys as last loaded, written back until the engine answered.
    lxconfig::config_t loaded;
};

namespace {
// qobject_cast gives null for a non-blended or absent device, and every caller checks for it.
remoteBlendedDevice_t* blendedDevice(const hestrelDeviceGui_t* gui) { return qobject_cast<remoteBlendedDevice_t*>(gui->device()); }

// The model's mirror as stored sources.
blendedStoredSources_t mirror(const remoteBlendedDevice_t& device) {
    blendedStoredSources_t s;
    // hasRate is set because saveSettings builds the mirror only once the rate is valid.
    s.hasRate = true;
    s.rate = device.updateRate();
    // Sources are taken in index order, the order loadSettings adds them back.
    for (unsigned i = 0; i < device.attitudeBlender()->sourceCount(); ++i)
        s.attitude.push_back(device.attitudeBlender()->sourceAt(i)->config());
    for (unsigned i = 0; i < device.headingBlender()->sourceCount(); ++i)
        s.heading.push_back(device.headingBlender()->sourceAt(i)->config());
    for (unsigned i = 0; i < device.positionBlender()->sourceCount(); ++i) {
        const vorn_common_qt::blendedPositionSource_t* source = device.positionBlender()->sourceAt(i);
        blendedStoredPosition_t stored;
        // The stored entry takes ownership of a clone of the position config; each target's config
        // follows it.
        stored.config.reset(source->config().clone());
        for (unsigned j = 0; j < source->targetCount(); ++j)
            stored.targets.push_back(source->targetAt(j)->config());
        s.position.push_back(std::move(stored));
    }
    return s;
}
}

hestrelBlendedGui_t::hestrelBlendedGui_t(QObject* parent) : hestrelDeviceGui_t(parent), d(new private_t) {}

hestrelBlendedGui_t::~hestrelBlendedGui_t() { delete d; }

// The mirror changes only by the engine's answers, each one a change of
// what the console keeps. A new model has no sources yet: watching the
// additions covers every source it will hold.
void hestrelBlendedGui_t::setDevice(vorn_common_qt::remoteDevice_t* device) {
    // The base call comes first so that device() returns the new model before the cast.
    hestrelDeviceGui_t::setDevice(device);
    remoteBlendedDevice_t* blended = blendedDevice(this);
    if (!blended)
        return;
    using namespace vorn_common_qt;
    const auto changed = [this] { emit configurationModified(); };
    connect(blended, &remoteBlendedDevice_t::updateRateUpdated, this, changed);
    connect(blended->inputForbid(),
            qOverload<blendedSolutionId_t, const blendedInputIdSet_t&>(&blendedInputForbid_t::forbiddenChanged), this,
            changed);
    // Each new source gets its own configUpdated connection, and the addition itself also counts
    // as a change. Position sources are watched for target additions, removals and each target's
    // config as well. Qt drops these connections when a source is destroyed.
    connect(blended->attitudeBlender(), &attitudeBlender_t::sourceAdded, this, [this, changed](blendedAttitudeSource_t* s) {
        connect(s, &blendedAttitudeSource_t::configUpdated, this, changed);
        changed();
    });
    connect(blended->headingBlender(), &headingBlender_t::sourceAdded, this, [this, changed](blendedHeadingSource_t* s) {
        connect(s, &blendedHeadingSource_t::configUpdated, this, changed);
        changed();
    });
    connect(blended->positionBlender(), &positionBlender_t::sourceAdded, this, [this, changed](blendedPositionSource_t* s) {
        connect(s, &blendedPositionSource_t::configUpdated, this, changed);
        connect(s, &blendedPositionSource_t::targetRemoved, this, changed);
        connect(s, &blendedPositionSource_t::targetAdded, this, [this, changed](blendedPositionTarget_t* t) {
            connect(t, &blendedPositionTarget_t::configUpdated, this, changed);
            changed();
        });
        changed();
    });
    connect(blended->attitudeBlender(), &attitudeBlender_t::sourceRemoved, this, changed);
    connect(blended->headingBlender(), &headingBlender_t::sourceRemoved, this, changed);
    connect(blended->positionBlender(), &positionBlender_t::sourceRemoved, this, changed);
}

void hestrelBlendedGui_t::saveSettings(lxconfig::config_t& cfg) {
    // The base settings are saved whatever the model's state.
    hestrelDeviceGui_t::saveSettings(cfg);
    remoteBlendedDevice_t* device = blendedDevice(this);
    if (!device || !device->port())
        return;
    const unsigned port = device->port()->id();
    if (!device->updateRateValid()) {
        // Puts the keys copied at load back into cfg unchanged.
        blendedStoredSources_t::copyEntries(d->loaded, cfg, port);
        return;
    }
    mirror(*device).write(cfg, port);
    // Forbidden inputs go under the port's source_forbid_ key.
    device->inputForbid()->save(cfg, outputKey("source_forbid_", port));
}

bool hestrelBlendedGui_t::ownsSettingsKey(const std::string& key) const {
    remoteBlendedDevice_t* device = blendedDevice(this);
    // Without a blended model or a port, no key is claimed.
    return device && device->port() && blendedStoredSources_t::ownsKey(key, device->port()->id());
}

void hestrelBlendedGui_t::loadSettings(lxconfig::config_t& cfg) {
    hestrelDeviceGui_t::loadSettings(cfg);
    remoteBlendedDevice_t* device = blendedDevice(this);
    if (!device || !device->port())
        return;
    const unsigned port = device->port()->id();
    // The copy is renewed on every load, even when the port has no stored keys.
    d->loaded.clear();
    blendedStoredSources_t::copyEntries(cfg, d->loaded, port);
    // With no stored keys the model is left untouched and not reset.
    if (!blendedStoredSources_t::hasEntries(cfg, port))
        return;
    blendedStoredSources_t stored;
    stored.read(cfg, port);
    // The reset makes the stored list replace the model's sources instead of adding to them. The
    // rate is set only if it was stored, and sources are added in stored order.
    device->resetSources();
    if (stored.hasRate)
        device->setUpdateRate(stored.rate);
    for (const auto& config : stored.attitude)
        device->attitudeBlender()->addSource(config);
    for (const auto& config : stored.heading)
        device->headingBlender()->addSource(config);
    for (const auto& source : stored.position)
        device->positionBlender()->addSource(*source.config, source.targets);
    // Forbidden inputs are loaded after all sources.
    device->inputForbid()->load(cfg, outputKey("source_forbid_", port));
}

qualityConfigWidget_t* hestrelBlendedGui_t::createQualityConfigWidget() { return new attitudeQualityConfigWidget_t; }

// Returns a new object on each call.
deviceGraphSet_t* hestrelBlendedGui_t::createGraphSet() { return new blendedGraphSet_t; }

void hestrelBlendedGui_t::buildPages() {
    remoteBlendedDevice_t* device = blendedDevice(this);
    if (!device)
        return;
    // The menu and page group are emptied first, so a second call replaces the pages rather than
    // duplicating them.
    menu()->clear();
    pageGroup()->closeAll();
    pageGroup()->removeAllPages();
    menu()->addAction(pageGroup()->addPage(new hestrelPage_t(tr("Configuration..."), new blendedUiConfig_t(device))));
    menu()->addAction(pageGroup()->addPage(new hestrelPage_t(tr("Status..."), new blendedUiStatus_t(device))));
    // The quality display is added only once, however often the pages are rebuilt.
    if (qualityDisplayWidgets().isEmpty())
        addQualityDisplayWidget(new attitudeQualityDisplayWidget_t);
}

}
