#pragma once
// headingSourcesWidget_t: the list of the blended device's heading
// sources with Add, Remove and Configure. Every action is a request through
// the heading blender or the source; rows follow the model's signals only
// (sourceCountChanged once per row added or deleted). GUI thread only.

#include <vorn-gui-blended1/blendedSourcesWidget.h>

class headingSourceConfigDialog_t;

namespace vorn_common_qt { class blendedHeadingSource_t; }

class headingSourcesWidget_t : public blendedSourcesWidget_t {
    Q_OBJECT
public:
    class item_t : public sourceItem_t {
    public:
        item_t(vorn_common_qt::blendedHeadingSource_t* source, vorn_common_qt::remoteBlendedDevice_t* device);
        vorn_common_qt::blendedHeadingSource_t* source() const;
        void update() override;
    };

    explicit headingSourcesWidget_t(QWidget* parent = nullptr);
    ~headingSourcesWidget_t() override;

    void setDevice(vorn_common_qt::remoteBlendedDevice_t* device);
    item_t* selectedItem() const;
    item_t* itemForId(endian::u32_t id) const;
    void updateItem(vorn_common_qt::blendedHeadingSource_t* source);
    headingSourceConfigDialog_t* configDialog() const;

private slots:
    void updateSelectionState();
    void configureNewSource();
    void configureSelectedSource();
    void confirmRemoveSelectedSource();
    void removeSourceFromDialog();
    void initSource(vorn_common_qt::blendedHeadingSource_t* source_);
    void removeSource(endian::u32_t srcId_);
    void updateSenderItem();

private:
    sourceItem_t* makeItem(vorn_common_qt::blendedSource_t* source) override;
    headingSourceConfigDialog_t* configDialog_ = nullptr;
};
