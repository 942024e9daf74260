#pragma once

#include <vorn-message-blended1/blendedStatus.h>

#include <QTreeWidgetItem>

namespace vorn_common_qt_gui {

class solutionStatusWidget_t;

// One input's row of a solution page. Texts are plain; numbers sort as
// numbers in the weight, value and difference columns.
class inputStatusItem_t : public QTreeWidgetItem {
public:
    inputStatusItem_t(const vorn_common_qt::blendedInputId_t& input, solutionStatusWidget_t* owner);
    ~inputStatusItem_t() override;

    const vorn_common_qt::blendedInputId_t& inputId() const;
    bool isAllowed() const;
    void setAllowed(bool allowed);
    // Rewrites every column.
    void setState(const vorn_common_qt::blendedInputState_t& state);
    const vorn_common_qt::blendedInputState_t& state() const;

    bool operator<(const QTreeWidgetItem& other) const override;

private:
    // The number a column sorts by; false when the row has none there.
    bool sortValue(int column, double& value) const;
    vorn_common_qt::blendedInputId_t input_;
    solutionStatusWidget_t* owner_;
    bool allowed_ = true;
    vorn_common_qt::blendedInputState_t state_;
};

}
