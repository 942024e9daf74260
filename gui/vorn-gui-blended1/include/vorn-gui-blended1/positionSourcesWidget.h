#pragma once
// positionSourcesWidget_t: the tree of the blended device's position
// sources with their targets as child rows, Add Source (through the type
// chooser), Add Target, Remove and Configure. Every action is a request
// through the position blender, a source or a target; rows follow the
// model's signals only (sourceCountChanged once per source row added or
// deleted, never for targets). Accuracies are shown in the GUI's distance
// unit and re-rendered when it changes. The four dialogs are children, each
// on an owned page. Device, sources and targets by guarded pointers. GUI
// thread only.

#include <vorn-message-blended1/blendedTypes.h>

#include <vorn-common-qt1/endian.h>

#include <QPointer>
#include <QTreeWidgetItem>
#include <QWidget>

#include <set>

class QPushButton;
class QTreeWidget;
class confirmDeleteDialog_t;
class positionSourceConfigDialog_t;
class positionSourceTypeDialog_t;
class positionTargetConfigDialog_t;

namespace vorn_common_qt {
class blendedPositionSource_t;
class blendedPositionTarget_t;
class remoteBlendedDevice_t;
}

class positionSourcesWidget_t : public QWidget {
    Q_OBJECT
public:
    class item_t : public QTreeWidgetItem {
    public:
        explicit item_t(endian::u32_t id);
        ~item_t() override;
        endian::u32_t id() const { return id_; }
        virtual vorn_common_qt::blendedPositionSource_t* source() const;
        virtual vorn_common_qt::blendedPositionTarget_t* target() const;
        virtual void update() = 0;

    private:
        endian::u32_t id_;
    };
    class sourceItem_t : public item_t {
    public:
        sourceItem_t(vorn_common_qt::blendedPositionSource_t* source, vorn_common_qt::remoteBlendedDevice_t* device);
        vorn_common_qt::blendedPositionSource_t* source() const override;
        void update() override;

    private:
        QPointer<vorn_common_qt::blendedPositionSource_t> source_;
        QPointer<vorn_common_qt::remoteBlendedDevice_t> device_;
    };
    class targetItem_t : public item_t {
    public:
        explicit targetItem_t(vorn_common_qt::blendedPositionTarget_t* target);
        vorn_common_qt::blendedPositionTarget_t* target() const override;
        void update() override;

    private:
        QPointer<vorn_common_qt::blendedPositionTarget_t> target_;
    };

    explicit positionSourcesWidget_t(QWidget* parent = nullptr);
    ~positionSourcesWidget_t() override;

    void setDevice(vorn_common_qt::remoteBlendedDevice_t* device);
    int sourceCount() const;
    item_t* selectedItem() const;
    item_t* sourceItemForId(endian::u32_t id) const;
    item_t* targetItemForId(item_t* sourceItem, endian::u32_t id) const;
    void updateSourceItem(vorn_common_qt::blendedPositionSource_t* source);
    void updateTargetItem(vorn_common_qt::blendedPositionTarget_t* target);
    std::set<unsigned> usedPorts() const;

    QTreeWidget* sourceTree() const;
    QPushButton* addSourceButton() const;
    QPushButton* addTargetButton() const;
    QPushButton* removeButton() const;
    QPushButton* configureButton() const;
    positionSourceTypeDialog_t* typeDialog() const;
    positionSourceConfigDialog_t* sourceDialog() const;
    positionTargetConfigDialog_t* targetDialog() const;
    confirmDeleteDialog_t* confirmDialog() const;

signals:
    void sourceCountChanged();

private slots:
    void updateSelectionState();
    void askSourceType();
    void configureNewSource(vorn_common_qt::blendedPositionSourceType_t type_);
    void configureNewTarget();
    void configureSelectedItem();
    void confirmRemoveSelectedItem();
    void removeItemFromDialog();
    void initSource(vorn_common_qt::blendedPositionSource_t* source_);
    void removeSource(endian::u32_t srcId_);
    void updateSenderSourceItem();
    void initTarget(vorn_common_qt::blendedPositionTarget_t* target_);
    void removeTarget(endian::u32_t tgtId_);
    void updateSenderTargetItem();
    void updateItems();

private:
    struct private_t;
    private_t* d;
};
