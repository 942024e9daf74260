#pragma once
// attitudeSourcesWidget_t: the list of the blended device's attitude
// sources with Add, Remove and Configure. Every action is a request through
// the attitude blender or the source; rows follow the model's signals only
// (sourceCountChanged once per row added or deleted). GUI thread only.

#include <vorn-gui-blended1/blendedSourcesWidget.h>

class attitudeSourceConfigDialog_t;

namespace vorn_common_qt { class blendedAttitudeSource_t; }

class attitudeSourcesWidget_t : public blendedSourcesWidget_t {
    Q_OBJECT
public:
    class item_t : public sourceItem_t {
    public:
        item_t(vorn_common_qt::blendedAttitudeSource_t* source, vorn_common_qt::remoteBlendedDevice_t* device);
        vorn_common_qt::blendedAttitudeSource_t* source() const;
        void update() override;
    };

    explicit attitudeSourcesWidget_t(QWidget* parent = nullptr);
    ~attitudeSourcesWidget_t() override;

    void setDevice(vorn_common_qt::remoteBlendedDevice_t* device);
    item_t* selectedItem() const;
    item_t* itemForId(endian::u32_t id) const;
    void updateItem(vorn_common_qt::blendedAttitudeSource_t* source);
    attitudeSourceConfigDialog_t* configDialog() const;

private slots:
    void updateSelectionState();
    void configureNewSource();
    void configureSelectedSource();
    void confirmRemoveSelectedSource();
    void removeSourceFromDialog();
    void initSource(vorn_common_qt::blendedAttitudeSource_t* source_);
    void removeSource(endian::u32_t srcId_);
    void updateSenderItem();

private:
    sourceItem_t* makeItem(vorn_common_qt::blendedSource_t* source) override;
    attitudeSourceConfigDialog_t* configDialog_ = nullptr;
};
