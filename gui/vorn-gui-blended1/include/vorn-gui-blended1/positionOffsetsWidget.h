#pragma once
// positionOffsetsWidget_t: the lever arm of a position source's reference
// point: X starboard, Y bow, Z up, in metres (shown in the editors' unit;
// negatives allowed). GUI thread only.

#include <QWidget>

namespace vorn_common_qt { class blendedPositionSourceConfig_t; }
namespace vorn_common_qt_gui {
class distanceEdit_t;
class errorText_t;
}

class positionOffsetsWidget_t : public QWidget {
    Q_OBJECT
public:
    explicit positionOffsetsWidget_t(QWidget* parent = nullptr);
    ~positionOffsetsWidget_t() override;

    void setOffsets(const vorn_common_qt::blendedPositionSourceConfig_t& config);
    // Writes x, y and z; false, with a line per field that holds no number
    // and nothing written, when one does not read.
    bool getOffsets(vorn_common_qt::blendedPositionSourceConfig_t& config, vorn_common_qt_gui::errorText_t& errors) const;

private:
    vorn_common_qt_gui::distanceEdit_t* offsetXEdit_ = nullptr;
    vorn_common_qt_gui::distanceEdit_t* offsetYEdit_ = nullptr;
    vorn_common_qt_gui::distanceEdit_t* offsetZEdit_ = nullptr;
};
