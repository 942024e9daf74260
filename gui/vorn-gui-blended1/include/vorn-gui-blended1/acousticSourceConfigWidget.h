#pragma once
// acousticSourceConfigWidget_t: "Target Measurement Accuracy" of the USBL
// and LBL pages: the slant-range accuracy factor, entered as a percentage
// (at most 99.9), and the fallback accuracy of a target in metres. GUI
// thread only.

#include <QWidget>

class QLineEdit;

namespace vorn_common_qt { class blendedAcousticSourceConfig_t; }
namespace vorn_common_qt_gui {
class distanceEdit_t;
class errorText_t;
}

class acousticSourceConfigWidget_t : public QWidget {
    Q_OBJECT
public:
    explicit acousticSourceConfigWidget_t(QWidget* parent = nullptr);
    ~acousticSourceConfigWidget_t() override;

    void setConfig(const vorn_common_qt::blendedAcousticSourceConfig_t& config);
    // Writes the factor and the fallback accuracy, leaving every other field
    // alone; false, with a line per field that does not read and nothing
    // written, when one does not.
    bool getConfig(vorn_common_qt::blendedAcousticSourceConfig_t& config, vorn_common_qt_gui::errorText_t& errors) const;

private:
    QLineEdit* slantRangePercentLineEdit_ = nullptr;
    vorn_common_qt_gui::distanceEdit_t* fallbackAccuracyEdit_ = nullptr;
};
