/*
 * Base dialog for editing one blended source. buildEditorDialog stacks a sourceConfigWidget_t
 * selector, a spacer and an OK/Cancel button box, and subclasses put their own editor just below
 * the selector with setEditor. bindDevice gives the selector the device and a capability mask.
 * follow records the source being edited and keeps the ports of other sources out of the selector,
 * but not that source's own port. If that source is destroyed, the dialog closes with reject.
 */
#include <vorn-gui-blended1/blendedSourceConfigDialog.h>

#include <vorn-gui-blended1/sourceConfigWidget.h>

#include <vorn-message-blended1/blendedSource.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

using vorn_common_qt::blendedSource_t;
using vorn_common_qt::remoteBlendedDevice_t;

struct blendedSourceConfigDialog_t::private_t {
    QVBoxLayout* layout = nullptr;
    sourceConfigWidget_t* selector = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QPointer<remoteBlendedDevice_t> device;
    QPointer<blendedSource_t> source;
    // Identity of the followed source, kept apart from the guarded pointer
    // because that is already null when the source's destroyed arrives.
    QObject* followed = nullptr;
};

blendedSourceConfigDialog_t::blendedSourceConfigDialog_t(const QString& objectName, const QString& title, QWidget* parent)
    : QDialog(parent), d(new private_t) {
    d->selector = new sourceConfigWidget_t(this);
    d->buttonBox = buildEditorDialog(this, objectName, title, {d->selector}, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // layout() is the QVBoxLayout that buildEditorDialog installed, so the cast holds.
    d->layout = static_cast<QVBoxLayout*>(layout());
}

blendedSourceConfigDialog_t::~blendedSourceConfigDialog_t() { delete d; }

QDialogButtonBox* buildEditorDialog(QDialog* dialog, const QString& objectName, const QString& title,
                                    const QList<QWidget*>& content, QDialogButtonBox::StandardButtons buttons) {
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(title);
    dialog->resize(377, 204);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : content)
        layout->addWidget(w);
    // The spacer takes any extra height, keeping the buttons at the bottom.
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* buttonsGroup = new QGroupBox(dialog);
    buttonsGroup->setObjectName(QStringLiteral("buttonsGroup"));
    auto* row = new QHBoxLayout(buttonsGroup);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    auto* box = new QDialogButtonBox(buttons, Qt::Horizontal, buttonsGroup);
    box->setObjectName(QStringLiteral("buttonBox"));
    row->addWidget(box);
    layout->addWidget(buttonsGroup);
    // Only Cancel is wired here, to reject; OK's accepted signal is left for the caller to
    // connect.
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

sourceConfigWidget_t* blendedSourceConfigDialog_t::sourceConfigWidget() const { return d->selector; }
QDialogButtonBox* blendedSourceConfigDialog_t::buttonBox() const { return d->buttonBox; }

// Index 1 is just after the selector (index 0) and before the spacer, since the selector is the
// only content widget.
void blendedSourceConfigDialog_t::setEditor(QWidget* editor) { d->layout->insertWidget(1, editor); }

void blendedSourceConfigDialog_t::bindDevice(remoteBlendedDevice_t* device, int capabilityMask) {
    d->device = device;
    d->selector->init(device);
    d->selector->setRequirements(capabilityMask, {});
}

remoteBlendedDevice_t* blendedSourceConfigDialog_t::device() const { return d->device; }

void blendedSourceConfigDialog_t::follow(blendedSource_t* source, const std::set<unsigned>& ports) {
    // Dropping the old connection keeps the destruction of an earlier source from closing the
    // dialog while it edits another.
    if (d->followed)
        disconnect(d->followed, nullptr, this, nullptr);
    d->source = source;
    d->followed = source;
    std::set<unsigned> excluded = ports;
    if (source) {
        connect(source, &QObject::destroyed, this, &blendedSourceConfigDialog_t::handleSourceDestroyed);
        // For example, with used ports {1,3,4} and a source on port 3, the excluded set is {1,4},
        // so the source can keep its own port.
        excluded.erase(source->portId());
    }
    d->selector->setExcludedDevices(excluded);
}

blendedSource_t* blendedSourceConfigDialog_t::followedSource() const { return d->source; }
// True after follow(nullptr) and also after the followed source has been destroyed.
bool blendedSourceConfigDialog_t::editsNewSource() const { return d->followed == nullptr; }

void blendedSourceConfigDialog_t::handleSourceDestroyed() {
    // Nothing to do once the identity has been cleared, for example by follow(nullptr).
    if (!d->followed)
        return;
    d->followed = nullptr;
    d->source = nullptr;
    reject();
}
