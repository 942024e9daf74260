#pragma once
// positionSourceTypeDialog_t: "Select Position Source Type": the four types
// by their display names; OK (enabled while one is selected) or a
// double-click tells the chosen type and closes. GUI thread only.

#include <vorn-message-blended1/blendedTypes.h>

#include <QDialog>

class QDialogButtonBox;
class QTreeWidget;

class positionSourceTypeDialog_t : public QDialog {
    Q_OBJECT
public:
    explicit positionSourceTypeDialog_t(QWidget* parent = nullptr);
    ~positionSourceTypeDialog_t() override;
    QTreeWidget* treeWidget() const;
    QDialogButtonBox* buttonBox() const;

signals:
    void sourceTypeSelected(vorn_common_qt::blendedPositionSourceType_t type_);

private slots:
    void checkSelection();
    void submit();

private:
    QTreeWidget* treeWidget_ = nullptr;
    QDialogButtonBox* buttonBox_ = nullptr;
};
