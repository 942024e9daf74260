#pragma once

#include "qcMainWindow.h"

class QAction;

namespace hestrel::overhead { class dlgOverhead_t; }
namespace hestrel { class mainWindowDialog_t; }
namespace hestrel::geodetics { class geodeticCoordConverter_t; }

// The console's main window: the geodetic pages, bulk conversion, the
// overhead window and the coordinate converter on top of the quality-control
// window, the device loading order, and the fan-out of saving, loading,
// closing and resetting to the overhead library.
//
// Each fan-out step is a function of its own, called in the order the steps
// must run. A step whose overhead class is not part of the console yet does
// nothing; wiring that class in means filling in its step.
class dravelMainWindow_t : public qcMainWindow_t {
    Q_OBJECT
public:
    dravelMainWindow_t(hestrel::context_t* context, QWidget* parent = nullptr);
    ~dravelMainWindow_t() override;

    // The page action of a title ("Convert...", "Overhead View...", ...), or null.
    QAction* pageAction(const QString& title) const;
    hestrel::geodetics::geodeticCoordConverter_t* coordConverter() const;
    // Whether createMmsSystemOnce has done its work in this process.
    static bool mmsSystemCreated();

public slots:
    void saveSettings(lxconfig::config_t& cfg_) override;
    void loadSettings(lxconfig::config_t& cfg_) override;
    void closeAll() override;
    void loadDeviceSettings(lxconfig::config_t& cfg_) override;

public:
    using baseMainWindow_t::loadSettings;
    using baseMainWindow_t::saveSettings;

protected:
    void makeDialogs() override;
    void makeActions() override;
    void makeConnections() override;
    void buildMenus() override;
    void makeCoordConverter() override;
    void doResetSettings() override;

public:
    // Makes the overhead window's "MMS Objects..." page reachable, once per process.
    void createMmsSystemOnce() override;

protected:
    // Pages of this window; each returns null while its class is missing.
    virtual hestrel::mainWindowDialog_t* makeBulkConvertPage();
    virtual void makeOverheadWindow();

    // Saving, after the base.
    virtual void saveOverheadWindowSettings(lxconfig::config_t& cfg);
    virtual void saveProjectManagerSettings(lxconfig::config_t& cfg);
    virtual void saveShipManagerSettings(lxconfig::config_t& cfg);
    virtual void saveAlertManagerSettings(lxconfig::config_t& cfg);
    // Loading, after the base and the busy text.
    virtual void loadShipManagerSettings(lxconfig::config_t& cfg);
    virtual void loadAlertManagerSettings(lxconfig::config_t& cfg);
    virtual void loadProjectManagerSettings(lxconfig::config_t& cfg);
    virtual void loadOverheadWindowSettings(lxconfig::config_t& cfg);
    // Closing, after the base.
    virtual void closeOverheadWindow();
    virtual void closeReportLog();
    virtual void closeShipManager();
    // Resetting, before the base.
    virtual void resetGeodeticSettings();
    virtual void resetAlertManager();
    virtual void resetOverheadSettings();

private:
    // Construction: the context handed to the overhead singletons.
    void setProjectDataDir();
    void setAlertContext();
    void setShipController();

    struct private_t;
    private_t* d;
};
