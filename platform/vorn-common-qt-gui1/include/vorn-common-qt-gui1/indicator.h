#pragma once

#include <vorn-common-qt-gui1/alertSoundSettings.h>

#include <QFrame>

namespace vorn_common_qt_gui {

// A titled status light that can sound an alert.
class indicator_t : public QFrame {
    Q_OBJECT
public:
    explicit indicator_t(QWidget* parent = nullptr);
    ~indicator_t() override;

    void setTitle(const QString& title);
    QString title() const;
    void setText(const QString& text);
    QString text() const;
    void setAlertSoundSettings(const alertSoundSettings_t& settings);
    const alertSoundSettings_t& alertSoundSettings() const;
    bool isSounding() const;

public slots:
    // Sounds by the sound setting: nothing when disabled or without a file;
    // a repeating setting sounds until clearSound.
    virtual void triggerAlert();
    void clearSound();

private:
    struct private_t;
    private_t* d;
};

}
