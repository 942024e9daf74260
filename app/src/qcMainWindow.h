#pragma once

#include <hestrel1/baseMainWindow.h>

// The monitor window with quality control: the quality-control and fixes
// pages, settings-file and fixes import and export, dropping a settings file
// onto the window, quality-control devices, alarm sounds and quality styles.
class qcMainWindow_t : public hestrel::baseMainWindow_t {
    Q_OBJECT
public:
    static const QString settingsFilter;
    static const QString fixesFilter;

    qcMainWindow_t(hestrel::context_t* context, QWidget* parent = nullptr);
    ~qcMainWindow_t() override;

public slots:
    void loadDeviceSettings(lxconfig::config_t& cfg) override;
    hestrel::device_t* doAddNewDevice(const QString& type, const QString& name, const QColor& color) override;
    void exportSettings();
    void importSettings();
    void exportFixes();
    void importFixes();

protected:
    void makeDialogs() override;
    void makeActions() override;
    void makeConnections() override;
    void buildMenus() override;

public:
    void createMmsSystemOnce() override;

protected:

    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // Replaces the current settings file by a copy of the file, then closes
    // the devices and reloads everything from it.
    void importSettingsFile(const QString& file);

    // The operator's side of the dialogs, in one place so that a test can answer.
    enum class fileMode_t { open, save };
    virtual QString chooseFile(fileMode_t mode, const QString& title, const QString& filter);
    virtual void warn(const QString& title, const QString& text);
    virtual bool confirm(const QString& title, const QString& text);

private:
    bool refuseWhileDevicesBusy();
    struct private_t;
    private_t* d;
};
