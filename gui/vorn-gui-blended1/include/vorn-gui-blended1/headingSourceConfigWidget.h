#pragma once
// headingSourceConfigWidget_t: the nominal accuracy (a weight in (0, 1]) and
// the heading correction (a sign and a magnitude in degrees, at most 999.99)
// of a heading source. The record holds radians. GUI thread only.

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace vorn_common_qt { struct blendedHeadingSourceConfig_t; }
namespace vorn_common_qt_gui { class errorText_t; }

class headingSourceConfigWidget_t : public QWidget {
    Q_OBJECT
public:
    explicit headingSourceConfigWidget_t(QWidget* parent = nullptr);
    ~headingSourceConfigWidget_t() override;

    void setConfig(const vorn_common_qt::blendedHeadingSourceConfig_t& config);
    // Writes the accuracy and the correction, leaving the port alone; false,
    // with a line per bad field and nothing written, when a field does not
    // read or the accuracy lies outside (0, 1].
    bool getConfig(vorn_common_qt::blendedHeadingSourceConfig_t& config, vorn_common_qt_gui::errorText_t& errors) const;

private:
    QLineEdit* nominalAccuracyLineEdit_ = nullptr;
    QComboBox* correctionSignCombo_ = nullptr;
    QLineEdit* correctionLineEdit_ = nullptr;
};
