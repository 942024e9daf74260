#pragma once

#include <QDialog>

#include <string>

namespace lxconfig { class config_t; }

namespace vorn_common_qt_gui {

// Base of the console's pages: a window of its own that saves its geometry and
// its settings under keys made from its object name.
class hestrelDialog_t : public QDialog {
    Q_OBJECT
public:
    explicit hestrelDialog_t(QWidget* parent = nullptr);
    ~hestrelDialog_t() override;

    // index < 0: the page's only instance; otherwise the key carries the index.
    virtual void saveSettings(lxconfig::config_t& cfg, int index);
    virtual void loadSettings(lxconfig::config_t& cfg, int index);
    virtual void useDefaults();
    virtual void updateUi();
    // "<object name>_<name>" or "<object name>_<index>_<name>".
    virtual std::string outputKey(const std::string& name, int index) const;
    virtual void updateWindowTitle();

public slots:
    virtual void handleClockTimeout();

signals:
    void configurationModified();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

}
