// A small device-GUI plug-in for the console's plug-in loading: one page, a
// quality display, a roll graph, a settings key that counts the loads and
// one ("note") that it keeps from load to save and a reset clears.
#include <vorn-common-qt-gui1/attitudeQualityDisplayWidget.h>
#include <vorn-common-qt-gui1/deviceGraphSet.h>
#include <vorn-common-qt-gui1/hestrelDeviceGui.h>
#include <vorn-common-qt-gui1/hestrelDeviceGuiFactory.h>
#include <vorn-common-qt-gui1/hestrelPage.h>
#include <vorn-common-qt-gui1/hestrelPageGroup.h>
#include <vorn-common-qt-gui1/rollGraph.h>

#include <lxconfig4/config.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/remotePort.h>

#include <QLabel>
#include <QMenu>

namespace probe {

// Settings keys come from outputKey with the port id, so devices on different ports keep separate
// counters and notes.
class probeGui_t : public vorn_common_qt_gui::hestrelDeviceGui_t {
    Q_OBJECT
public:
    using hestrelDeviceGui_t::hestrelDeviceGui_t;

    void loadSettings(lxconfig::config_t& cfg) override {
        hestrelDeviceGui_t::loadSettings(cfg);
        // Every load is counted, also without a device or port; the count is written only when
        // both exist.
        ++loads_;
        // Without a port there is no key to read, and the note keeps whatever it held.
        if (device() && device()->port())
            cfg.getValue(outputKey("note", device()->port()->id()), note_);
    }
    void saveSettings(lxconfig::config_t& cfg) override {
        hestrelDeviceGui_t::saveSettings(cfg);
        if (!device() || !device()->port())
            return;
        cfg.setValue(outputKey("loads", device()->port()->id()), loads_);
        // An empty note writes no key at all.
        if (!note_.empty())
            cfg.setValue(outputKey("note", device()->port()->id()), note_);
    }
    void useDefaults() override {
        hestrelDeviceGui_t::useDefaults();
        // Only the note is reset; the load counter keeps counting across resets.
        note_.clear();
    }
    vorn_common_qt_gui::deviceGraphSet_t* createGraphSet() override {
        auto* set = new vorn_common_qt_gui::deviceGraphSet_t;
        set->addSource(new vorn_common_qt_gui::rollGraph_t);
        return set;
    }
    void buildPages() override {
        // Clearing the menu and pages first lets buildPages run again without doubling the
        // entries.
        menu()->clear();
        pageGroup()->removeAllPages();
        auto* page = new vorn_common_qt_gui::hestrelPage_t(QStringLiteral("Status..."), new QLabel(QStringLiteral("probe")));
        // The menu gets the entry that addPage hands back for the new page.
        menu()->addAction(pageGroup()->addPage(page));
        addQualityDisplayWidget(new vorn_common_qt_gui::attitudeQualityDisplayWidget_t);
    }

private:
    int loads_ = 0;
    std::string note_;
};

class probeFactory_t : public QObject, public vorn_common_qt_gui::hestrelDeviceGuiFactory_t {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID hestrelDeviceGuiFactory_iid FILE "testDeviceGui.json")
    Q_INTERFACES(vorn_common_qt_gui::hestrelDeviceGuiFactory_t)
public:
    // Each call makes a new GUI owned by the given parent.
    vorn_common_qt_gui::hestrelDeviceGui_t* createGui(QObject* parent) override { return new probeGui_t(parent); }
};

}

#include "testDeviceGui.moc"
