/*
 * Offers remote devices in a combo box, filtered by type name, capability bits and excluded port
 * ids, and tracks the selected port. Each setter stores its filter or selection and calls refresh,
 * which rebuilds the entries from the controller's devices. refresh is also triggered by device
 * added or removed signals and by a device's custom name change. A user pick updates the selection
 * and emits deviceSelected; programmatic selection through selectDevice emits nothing. init must
 * be called with a controller before any device can be offered.
 */
#include <vorn-common-qt-gui1/deviceSelectWidget.h>

#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/remotePort.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QPointer>

namespace vorn_common_qt_gui {

using vorn_common_qt::noPortId;
using vorn_common_qt::remoteDevice_t;

struct deviceSelectWidget_t::private_t {
    QComboBox* combo = nullptr;
    QPointer<vorn_common_qt::remoteController_t> controller;
    std::set<std::string> types;
    uint32_t mask = 0;
    bool allBits = true;
    std::set<unsigned> excluded;
    unsigned selected = noPortId;
    std::vector<QMetaObject::Connection> deviceConnections;

    // An empty type set accepts any type and a zero mask accepts any capabilities. With mask
    // 0b101: if allBits is false, capabilities 0b100 pass because one bit matches; if it is true,
    // hasCapabilities decides for the whole mask. Excluded port ids always fail.
    bool offers(const remoteDevice_t* dev) const
    {
        const auto& info = dev->deviceInfo();
        if (!types.empty() && !types.count(info.typeName.toStdString()))
            return false;
        if (mask && !(allBits ? info.hasCapabilities(mask) : (info.capabilities & mask) != 0))
            return false;
        return !excluded.count(dev->port()->id());
    }
};

deviceSelectWidget_t::deviceSelectWidget_t(QWidget* parent) : QWidget(parent), d(new private_t)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    d->combo = new QComboBox(this);
    d->combo->setObjectName(QStringLiteral("deviceCombo"));
    layout->addWidget(d->combo);
    // activated fires only on user interaction, so the index changes made in refresh do not loop
    // back into picked.
    connect(d->combo, &QComboBox::activated, this, &deviceSelectWidget_t::picked);
    refresh();
}

deviceSelectWidget_t::~deviceSelectWidget_t() { delete d; }

void deviceSelectWidget_t::init(vorn_common_qt::remoteController_t* controller)
{
    // Only connections from the old controller to this widget are dropped, so switching
    // controllers leaves no stale refresh triggers.
    if (d->controller)
        disconnect(d->controller, nullptr, this, nullptr);
    d->controller = controller;
    if (controller) {
        connect(controller, &vorn_common_qt::remoteController_t::deviceAdded, this, &deviceSelectWidget_t::refresh);
        connect(controller, &vorn_common_qt::remoteController_t::deviceRemoved, this, &deviceSelectWidget_t::refresh);
    }
    refresh();
}

void deviceSelectWidget_t::setAllowedTypes(const std::set<std::string>& types)
{
    d->types = types;
    refresh();
}

std::set<std::string> deviceSelectWidget_t::allowedTypes() const { return d->types; }

void deviceSelectWidget_t::setRequiredCapabilities(uint32_t mask, bool all)
{
    d->mask = mask;
    d->allBits = all;
    refresh();
}

void deviceSelectWidget_t::setExcludedDevices(const std::set<unsigned>& portIds)
{
    d->excluded = portIds;
    refresh();
}

void deviceSelectWidget_t::selectDevice(unsigned portId)
{
    d->selected = portId;
    refresh();
}

// noPortId is the data of the "None" entry, so this selects that entry.
void deviceSelectWidget_t::selectNone() { selectDevice(noPortId); }
unsigned deviceSelectWidget_t::selectedDevice() const { return d->selected; }
QComboBox* deviceSelectWidget_t::comboBox() const { return d->combo; }

std::vector<unsigned> deviceSelectWidget_t::offeredDevices() const
{
    std::vector<unsigned> ports;
    if (d->controller)
        for (const remoteDevice_t* dev : d->controller->devices())
            if (d->offers(dev))
                ports.push_back(dev->port()->id());
    return ports;
}

// Rebuilds the entries: "None", the offered devices by port, and the
// selected port when it is not among them.
void deviceSelectWidget_t::refresh()
{
    // Name-change connections are rebuilt on every refresh; without dropping them first, each
    // rebuild would add one more connection per device.
    for (const auto& c : d->deviceConnections)
        disconnect(c);
    d->deviceConnections.clear();

    // Keeps the combo's own signals quiet while its items are cleared and refilled.
    QSignalBlocker block(d->combo);
    d->combo->clear();
    d->combo->addItem(vorn_common_qt::NoneString, noPortId);
    for (unsigned port : offeredDevices()) {
        // The controller is non-null here, because offeredDevices returns nothing without one.
        remoteDevice_t* dev = d->controller->device(port);
        d->combo->addItem(dev->description(remoteDevice_t::defaultMaxDescLength), port);
        d->deviceConnections.push_back(
            connect(dev, &remoteDevice_t::customNameChanged, this, &deviceSelectWidget_t::refresh));
    }
    int index = d->combo->findData(d->selected);
    // The selected port is not offered, for example because it is excluded or no device is present
    // on it. It is shown as an extra entry rather than being lost; e.g. selected 7 with no device
    // gives "Port 7 (no device)".
    if (index < 0) {
        remoteDevice_t* dev = d->controller ? d->controller->device(d->selected) : nullptr;
        const QString text = dev ? tr("%1 (not offered)").arg(dev->description(remoteDevice_t::defaultMaxDescLength))
                                 : tr("Port %1 (no device)").arg(d->selected);
        d->combo->addItem(text, d->selected);
        index = d->combo->count() - 1;
    }
    d->combo->setCurrentIndex(index);
}

void deviceSelectWidget_t::picked(int index)
{
    const unsigned port = d->combo->itemData(index).toUInt();
    // Picking the entry that is already selected changes nothing and emits no signal.
    if (port == d->selected)
        return;
    d->selected = port;
    refresh();   // drops the entry of a port that was kept only because it was selected
    emit deviceSelected(port);
}

}
