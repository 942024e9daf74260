#pragma once

#include <QMainWindow>

namespace lxconfig { class config_t; }

namespace vorn_common_qt_gui {

// Main-window base of the console's windows: saves its geometry, tells when it
// is shown or hidden (dlgClosed) and passes "hide all sub-windows" on.
class hestrelMainWindow_t : public QMainWindow {
    Q_OBJECT
public:
    explicit hestrelMainWindow_t(QWidget* parent = nullptr);
    ~hestrelMainWindow_t() override;

    // "<object name>_<name>", the prefix of this window's own keys.
    std::string settingsKey(const std::string& name) const;

public slots:
    virtual void saveSettings(lxconfig::config_t& cfg);
    virtual void loadSettings(lxconfig::config_t& cfg);
    virtual void closeAll();

signals:
    void configurationModified();
    void hideAllSubWindows();
    // true when the window was hidden (its menu entry may open it again).
    void dlgClosed(bool closed);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

}
