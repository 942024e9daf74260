#pragma once
// blendedUiStatus_t: the blended device's "Status..." page: the time of the
// model's latest status and one page per solution ("Position" first), chosen
// in a list. Every solution page follows every status. The model is held by
// a guarded pointer. GUI thread only.

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;

namespace vorn_common_qt { class remoteBlendedDevice_t; }

namespace vorn_common_qt_gui {

class solutionStatusWidget_t;

class blendedUiStatus_t : public QWidget {
    Q_OBJECT
public:
    explicit blendedUiStatus_t(vorn_common_qt::remoteBlendedDevice_t* device);
    ~blendedUiStatus_t() override;

    QComboBox* solutionCombo() const;
    QLabel* timeLabel() const;
    // The eight solution pages, in list order.
    QList<solutionStatusWidget_t*> solutionPages() const;

private slots:
    void updateStatus();
    void updateSolution();

private:
    struct private_t;
    private_t* d;
};

}
