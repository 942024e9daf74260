#pragma once
// positionTargetConfigDialog_t: "Configure Position Target": adds a target
// to a range/bearing or USBL source (message 28) or edits one (message 29).
// OK sends only a valid record whose name no other target of the source
// has (names compare exactly); otherwise the reasons are reported and it
// stays open. It closes, unsent, when the source or target it follows is
// destroyed. Source and target by guarded pointers. GUI thread only.

#include <QDialog>
#include <QPointer>

class QPushButton;
class positionTargetConfigWidget_t;

namespace vorn_common_qt {
class blendedPositionSource_t;
class blendedPositionTarget_t;
}

class positionTargetConfigDialog_t : public QDialog {
    Q_OBJECT
public:
    explicit positionTargetConfigDialog_t(QWidget* parent = nullptr);
    ~positionTargetConfigDialog_t() override;

    void setNewTarget(vorn_common_qt::blendedPositionSource_t* source);
    void setTarget(vorn_common_qt::blendedPositionTarget_t* target);
    positionTargetConfigWidget_t* targetConfigWidget() const;
    QPushButton* okButton() const;

private slots:
    void submit();
    void handleSourceDestroyed();
    void handleTargetDestroyed();
    void calibrateTarget();

private:
    void unfollow();
    struct private_t;
    private_t* d;
};
