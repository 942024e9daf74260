#pragma once
// positionSourceConfigDialog_t: "Configure Position Source": the page of the
// source's type (owned, kept while the type stays, replaced when it changes)
// and OK, which asks the page for a record and sends message 26 (new) or 27
// (existing), closing only then; a page that refuses its fields has its
// reasons reported and the dialog stays open. It hides, unsent, when the
// source it edits is destroyed. Device and source by guarded pointers. GUI
// thread only.

#include <vorn-message-blended1/blendedTypes.h>

#include <QDialog>
#include <QPointer>

#include <set>

class QPushButton;
class positionSourceConfigWidget_t;

namespace vorn_common_qt {
class blendedPositionSource_t;
class remoteBlendedDevice_t;
}

class positionSourceConfigDialog_t : public QDialog {
    Q_OBJECT
public:
    explicit positionSourceConfigDialog_t(QWidget* parent = nullptr);
    ~positionSourceConfigDialog_t() override;

    void setDevice(vorn_common_qt::remoteBlendedDevice_t* device);
    void setType(vorn_common_qt::blendedPositionSourceType_t type);
    void setNewSource(vorn_common_qt::blendedPositionSourceType_t type, const std::set<unsigned>& excludedPorts);
    void setSource(vorn_common_qt::blendedPositionSource_t* source, const std::set<unsigned>& excludedPorts);
    positionSourceConfigWidget_t* page() const;
    QPushButton* okButton() const;

private slots:
    void submit();
    void handleSourceDestroyed();

private:
    void unfollow();
    struct private_t;
    private_t* d;
};
