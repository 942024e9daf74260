#pragma once
// solutionStatusWidget_t: one solution of the blended status page: the
// blended value and a row per input with its status, weight, values,
// differences from the blend and details. "Toggle Allowed" asks the engine
// to forbid or allow the selected input; the row follows when the engine's
// answer has changed the model's forbidden-input table. Every page follows
// every status. The model is held by a guarded pointer: once it is gone the
// page shows no data. GUI thread only.

#include <vorn-message-blended1/blendedStatus.h>

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidgetItem;

namespace vorn_common_qt { class remoteBlendedDevice_t; }

namespace vorn_common_qt_gui {

class inputStatusItem_t;
class scrollBarTreeWidget_t;

struct statusColumn_t {
    uint32_t paramId = 0;
    bool isDelta = false;
    bool inValueLabel = false;
    int column = 0;
};

class solutionStatusWidget_t : public QWidget {
    Q_OBJECT
public:
    solutionStatusWidget_t(vorn_common_qt::blendedSolutionId_t solution, const QString& title, QWidget* parent = nullptr);
    ~solutionStatusWidget_t() override;

    void setDevice(vorn_common_qt::remoteBlendedDevice_t* device);
    vorn_common_qt::blendedSolutionId_t solutionId() const;
    const QString& title() const;

    // The text of a parameter's value in this page's table; empty for a
    // parameter the page does not show.
    virtual QString valueText(vorn_common_qt::blendedParamId_t param, double value) const;

    inputStatusItem_t* itemForInput(const vorn_common_qt::blendedInputId_t& input) const;
    inputStatusItem_t* selectedInputItem() const;
    int allowedItemCount() const;

    vorn_common_qt::remoteBlendedDevice_t* device() const;
    const QList<statusColumn_t>& columns() const;
    int detailsColumn() const;
    scrollBarTreeWidget_t* statusTree() const;
    QLabel* valueLabel() const;
    QPushButton* toggleAllowedButton() const;

public slots:
    void updateStatus();
    void toggleInputAllowed();
    void updateToggleAllowed();
    void updateItemAllowed(vorn_common_qt::blendedSolutionId_t solution, const vorn_common_qt::blendedInputId_t& input,
                           bool forbidden);

protected:
    void addValueColumn(vorn_common_qt::blendedParamId_t param, const QString& title, bool inValueLabel);
    void addDeltaColumn(vorn_common_qt::blendedParamId_t param, const QString& title);
    int addColumn(const QString& title);

private:
    void updateValueLabel(const vorn_common_qt::blendedSolutionState_t& state);
    void updateInputItems(const vorn_common_qt::blendedSolutionState_t& state);
    struct private_t;
    private_t* d;
};

}
