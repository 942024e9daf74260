#pragma once
// attitudeSourceConfigWidget_t: the pitch and roll corrections of an
// attitude source, each a sign and a magnitude in degrees (at most 99.99).
// The record holds radians. GUI thread only.

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace vorn_common_qt { struct blendedAttitudeSourceConfig_t; }
namespace vorn_common_qt_gui { class errorText_t; }

class attitudeSourceConfigWidget_t : public QWidget {
    Q_OBJECT
public:
    explicit attitudeSourceConfigWidget_t(QWidget* parent = nullptr);
    ~attitudeSourceConfigWidget_t() override;

    void setConfig(const vorn_common_qt::blendedAttitudeSourceConfig_t& config);
    // Writes both corrections, leaving the port alone; false, with a line
    // per unreadable field and nothing written, when one does not read.
    bool getConfig(vorn_common_qt::blendedAttitudeSourceConfig_t& config, vorn_common_qt_gui::errorText_t& errors) const;

private:
    QComboBox* pitchSignCombo_ = nullptr;
    QLineEdit* pitchLineEdit_ = nullptr;
    QComboBox* rollSignCombo_ = nullptr;
    QLineEdit* rollLineEdit_ = nullptr;
};
