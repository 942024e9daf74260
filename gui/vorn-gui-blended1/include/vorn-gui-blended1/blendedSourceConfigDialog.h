#pragma once
// blendedSourceConfigDialog_t: the config dialog that the attitude and
// heading lists share: "Source Device:", the kind's editor, OK and Cancel.
// One dialog per list, prepared anew for every Add and Configure. It follows
// the source it edits and closes, unsent, when that source is destroyed. OK
// sends the request only when every field reads; otherwise it reports the
// fields and stays open. Device and source by guarded pointers. GUI thread only.

#include <QDialog>
#include <QDialogButtonBox>
#include <QList>
#include <QPointer>

#include <set>

class sourceConfigWidget_t;

namespace vorn_common_qt {
class blendedSource_t;
class remoteBlendedDevice_t;
}

// The form of the source and target config dialogs: a vertical layout
// without margins holding the content widgets, a vertical spacer and a group
// without title with the button box of the given buttons, whose rejected
// signal rejects the dialog (OK is the caller's).
QDialogButtonBox* buildEditorDialog(QDialog* dialog, const QString& objectName, const QString& title,
                                    const QList<QWidget*>& content, QDialogButtonBox::StandardButtons buttons);

class blendedSourceConfigDialog_t : public QDialog {
    Q_OBJECT
public:
    ~blendedSourceConfigDialog_t() override;
    sourceConfigWidget_t* sourceConfigWidget() const;
    QDialogButtonBox* buttonBox() const;

protected:
    blendedSourceConfigDialog_t(const QString& objectName, const QString& title, QWidget* parent);
    // Places the kind's editor below the device selector.
    void setEditor(QWidget* editor);
    // Binds the device selector to devices with every bit of the mask.
    void bindDevice(vorn_common_qt::remoteBlendedDevice_t* device, int capabilityMask);
    vorn_common_qt::remoteBlendedDevice_t* device() const;
    // Follows the source (null: a new one) and excludes the ports, less the
    // source's own.
    void follow(vorn_common_qt::blendedSource_t* source, const std::set<unsigned>& ports);
    vorn_common_qt::blendedSource_t* followedSource() const;
    // True while a new source is prepared (no source followed).
    bool editsNewSource() const;

private slots:
    void handleSourceDestroyed();

private:
    struct private_t;
    private_t* d;
};
