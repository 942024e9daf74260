/*
 * Base GUI object for one device: it holds the device, a menu, a page group and the quality
 * display widgets registered with it. Configuration changes from the page group are re-emitted as
 * this object's configurationModified. Saving, loading and defaults are delegated to the page
 * group. In this base, every create method returns null, buildPages adds nothing, and no settings
 * key is claimed.
 */
#include <vorn-common-qt-gui1/hestrelDeviceGui.h>
#include <vorn-common-qt-gui1/hestrelPageGroup.h>
#include <vorn-common-qt-gui1/qualityDisplayWidget.h>

#include <vorn-common-qt1/remoteDevice.h>

#include <QMenu>

namespace vorn_common_qt_gui {

struct hestrelDeviceGui_t::private_t {
    QPointer<vorn_common_qt::remoteDevice_t> device;
    QMenu* menu = nullptr;
    hestrelPageGroup_t* pages = nullptr;
    QList<QPointer<qualityDisplayWidget_t>> displays;
};

hestrelDeviceGui_t::hestrelDeviceGui_t(QObject* parent) : QObject(parent), d(new private_t) {
    // The menu has no parent, so the destructor deletes it itself.
    d->menu = new QMenu;
    d->pages = new hestrelPageGroup_t(this);
    connect(d->pages, &hestrelPageGroup_t::configurationModified, this, &hestrelDeviceGui_t::configurationModified);
}

hestrelDeviceGui_t::~hestrelDeviceGui_t() {
    // Widgets that have a parent are left to it; only parentless, still-living ones are deleted
    // here.
    for (const auto& display : d->displays)
        if (display && !display->parent())
            delete display.data();
    // The page group is deleted before the private data, while d is still valid.
    delete d->pages;
    delete d->menu;
    delete d;
}

vorn_common_qt::remoteDevice_t* hestrelDeviceGui_t::device() const { return d->device; }
QMenu* hestrelDeviceGui_t::menu() const { return d->menu; }
hestrelPageGroup_t* hestrelDeviceGui_t::pageGroup() const { return d->pages; }

std::string hestrelDeviceGui_t::outputKey(const std::string& name, unsigned portId) const {
    // E.g. name "gain" and port 3 give "port_3_gain".
    return "port_" + std::to_string(portId) + "_" + name;
}

void hestrelDeviceGui_t::addQualityDisplayWidget(qualityDisplayWidget_t* widget) {
    if (widget)
        d->displays.append(widget);
}

// Widgets destroyed since they were added read as null through their QPointer and are left out.
QList<qualityDisplayWidget_t*> hestrelDeviceGui_t::qualityDisplayWidgets() const {
    QList<qualityDisplayWidget_t*> result;
    for (const auto& display : d->displays)
        if (display)
            result.append(display);
    return result;
}

bool hestrelDeviceGui_t::ownsSettingsKey(const std::string&) const { return false; }

void hestrelDeviceGui_t::setDevice(vorn_common_qt::remoteDevice_t* device) { d->device = device; }
void hestrelDeviceGui_t::saveSettings(lxconfig::config_t& cfg) { d->pages->saveSettings(cfg); }
void hestrelDeviceGui_t::loadSettings(lxconfig::config_t& cfg) { d->pages->loadSettings(cfg); }
void hestrelDeviceGui_t::useDefaults() { d->pages->useDefaults(); }
qcPanelBase_t* hestrelDeviceGui_t::createQcPanel() { return nullptr; }
qcConfigWidgetBase_t* hestrelDeviceGui_t::createQcConfigWidget() { return nullptr; }
qualityConfigWidget_t* hestrelDeviceGui_t::createQualityConfigWidget() { return nullptr; }
deviceGraphSet_t* hestrelDeviceGui_t::createGraphSet() { return nullptr; }
qcGraphsView_t* hestrelDeviceGui_t::createQcGraphsView() { return nullptr; }
void hestrelDeviceGui_t::buildPages() {}

}
