#pragma once
// hestrelDeviceGui_t: the console's GUI of one engine device, made by a
// device-GUI plug-in. It is bound to the device's client model (setDevice),
// owns the device's menu, its page group and the quality displays handed to
// it, and saves the device's settings in the console's settings file under
// keys of the device's port (outputKey). The model is held by a guarded
// pointer: once the model is gone, device() is null. GUI thread only.

#include <QList>
#include <QObject>
#include <QPointer>

#include <string>

class QMenu;

namespace lxconfig { class config_t; }
namespace vorn_common_qt { class remoteDevice_t; }

namespace vorn_common_qt_gui {

class deviceGraphSet_t;
class hestrelPageGroup_t;
class qcConfigWidgetBase_t;
class qcGraphsView_t;
class qcPanelBase_t;
class qualityConfigWidget_t;
class qualityDisplayWidget_t;

class hestrelDeviceGui_t : public QObject {
    Q_OBJECT
public:
    explicit hestrelDeviceGui_t(QObject* parent = nullptr);
    ~hestrelDeviceGui_t() override;

    vorn_common_qt::remoteDevice_t* device() const;
    // The device's menu; the console shows it under its "Devices" menu.
    QMenu* menu() const;
    hestrelPageGroup_t* pageGroup() const;
    // "port_<port id>_<name>": the settings key of that name for the device
    // on that port.
    std::string outputKey(const std::string& name, unsigned portId) const;
    // Takes the display over; the console refreshes it on its clock tick.
    void addQualityDisplayWidget(qualityDisplayWidget_t* widget);
    QList<qualityDisplayWidget_t*> qualityDisplayWidgets() const;
    // Whether the settings key is one of those this GUI writes for its
    // device: a save drops such a key from the file once the GUI no longer
    // writes it. The base claims none.
    virtual bool ownsSettingsKey(const std::string& key) const;

public slots:
    virtual void setDevice(vorn_common_qt::remoteDevice_t* device);
    // The base saves and loads its page group's pages.
    virtual void saveSettings(lxconfig::config_t& cfg);
    virtual void loadSettings(lxconfig::config_t& cfg);
    virtual void useDefaults();
    // Each create... returns a new object the caller owns, or null when the
    // device has none of that kind (the base makes none).
    virtual qcPanelBase_t* createQcPanel();
    virtual qcConfigWidgetBase_t* createQcConfigWidget();
    virtual qualityConfigWidget_t* createQualityConfigWidget();
    virtual deviceGraphSet_t* createGraphSet();
    virtual qcGraphsView_t* createQcGraphsView();
    // Fills the menu and the page group; the base builds nothing.
    virtual void buildPages();

signals:
    // Something this GUI saves changed (a page's configuration, or what a
    // GUI keeps of its device): the console saves its settings.
    void configurationModified();

private:
    struct private_t;
    private_t* d;
};

}
