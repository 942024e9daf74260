/*
 * Edits one CAD layer's visibility and distance unit, and reimports its drawing on a worker thread
 * when the layer is new or its unit changed. setLayer loads a working copy into the fields. OK
 * runs submit, which either accepts at once or starts a QThread that fills a shared
 * importResult_t. The thread's finished signal brings control back to importFinished on the
 * dialog's thread, which moves the drawing, unit and errors into the copy; finishSubmit then
 * applies visibility and accepts. While d->worker is non-null, setLayer and submit refuse, OK is
 * disabled and importingChanged reports the state.
 */
#include <hestrel-overhead1/dlgLayerDetails.h>

#include <hestrel-overhead1/operatorPrompts.h>

#include <lxcad-importer0/cadImporter.h>
#include <lxcad0/cadDb.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QThread>
#include <QVBoxLayout>

#include <memory>
#include <string>

namespace hestrel::overhead {

namespace {
// Pixel width used both as the path label's base width and as the width the path text is elided
// to.
constexpr int pathLabelWidth = 423;

// What the worker hands back: the drawing (owned until taken) and its error text.
struct importResult_t {
    // Stays null when the import fails; on success importFinished releases it into the layer.
    std::unique_ptr<lxcad::cadDb_t> db;
    std::string errors;
    // Set before the thread starts and passed to the importer.
    lxcad::distanceUnit_t unit = lxcad::distanceMetres;
};
}

struct dlgLayerDetails_t::private_t {
    QLabel* name = nullptr;
    QLabel* path = nullptr;
    QComboBox* visible = nullptr;
    QComboBox* units = nullptr;
    QTextEdit* errors = nullptr;
    QPushButton* ok = nullptr;
    // Working copy returned by layer(); the drawing, unit, errors and visibility are written into
    // it only on the accept path.
    cadObject_t layer;
    bool newLayer = true;
    // Non-null exactly from submit's start of an import until importFinished; isImporting reads
    // it.
    QThread* worker = nullptr;
    // Shared with the worker lambda, so the result stays alive whichever side lets go first.
    std::shared_ptr<importResult_t> result;
};

dlgLayerDetails_t::dlgLayerDetails_t(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), d(new private_t) {
    setObjectName(QStringLiteral("dlgLayerDetails"));
    setWindowTitle(tr("Layer Details"));
    auto* box = new QGroupBox(tr("Layer Information"), this);
    auto* form = new QFormLayout(box);
    QFont bold = font();
    bold.setBold(true);
    d->name = new QLabel(QStringLiteral("--"), box);
    d->name->setObjectName(QStringLiteral("nameLabel"));
    d->name->setFont(bold);
    d->path = new QLabel(QStringLiteral("--"), box);
    d->path->setObjectName(QStringLiteral("pathLabel"));
    d->path->setFont(bold);
    d->path->setBaseSize(pathLabelWidth, 0);
    d->visible = new QComboBox(box);
    d->visible->setObjectName(QStringLiteral("visibleCombo"));
    d->visible->addItems({tr("No"), tr("Yes")});
    d->units = new QComboBox(box);
    d->units->setObjectName(QStringLiteral("unitsCombo"));
    d->units->addItems({tr("Meters"), tr("US Survey Feet")});   // entry = vorn_common_qt::distanceUnit_t
    d->errors = new QTextEdit(box);
    d->errors->setObjectName(QStringLiteral("errTextEdit"));
    d->errors->setReadOnly(true);
    d->errors->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    form->addRow(tr("Name:"), d->name);
    form->addRow(tr("Path:"), d->path);
    form->addRow(tr("Visible:"), d->visible);
    form->addRow(tr("Units:"), d->units);
    form->addRow(tr("Errors:"), d->errors);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    d->ok = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(buttons);
    setModal(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &dlgLayerDetails_t::submit);
    // Cancel closes without accepted, so the parent never reads the working copy.
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
}

dlgLayerDetails_t::~dlgLayerDetails_t() {
    // A QThread must not be destroyed while still running, and the thread is a child of this
    // dialog, so the destructor blocks until the import ends.
    if (d->worker)
        d->worker->wait();
    delete d;
}

bool dlgLayerDetails_t::setLayer(const cadObject_t& layer, bool newLayer) {
    // Returns false and leaves every field as it was.
    if (d->worker)
        return false;   // the running import belongs to the layer under edit
    d->layer = layer;
    d->newLayer = newLayer;
    d->name->setText(layer.name);
    d->visible->setCurrentIndex(layer.visible ? 1 : 0);
    // Middle elision keeps both the start and the file name of a long path visible within the
    // label width.
    d->path->setText(QFontMetrics(d->path->font()).elidedText(layer.path, Qt::ElideMiddle, pathLabelWidth));
    // A new layer starts with the global display unit; an existing one shows its stored unit
    // converted to the combo's numbering.
    const int unit = newLayer ? int(vorn_common_qt_gui::guiSettings_t::get().distanceUnit())
                              : int(vornDistanceUnit(layer.distanceUnit));
    // An index past the combo's entries shows no selection, which submit reads as metres.
    d->units->setCurrentIndex(unit < d->units->count() ? unit : -1);
    d->errors->setPlainText(layer.errors);
    return true;
}

const cadObject_t& dlgLayerDetails_t::layer() const { return d->layer; }
bool dlgLayerDetails_t::newLayer() const { return d->newLayer; }
bool dlgLayerDetails_t::isImporting() const { return d->worker != nullptr; }

void dlgLayerDetails_t::setBusy(bool busy) {
    // Override cursors stack, so each setBusy(true) needs a later setBusy(false); submit and
    // importFinished pair them.
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
    d->ok->setEnabled(!busy);
    emit importingChanged(busy);
}

void dlgLayerDetails_t::submit() {
    if (d->worker)
        return;   // an import of this OK is running
    const int entry = d->units->currentIndex();
    // No selection (index -1) falls back to metres.
    const lxcad::distanceUnit_t unit =
        cadDistanceUnit(entry < 0 ? vorn_common_qt::distanceMetres : vorn_common_qt::distanceUnit_t(entry));
    // An existing layer whose unit is unchanged needs no reimport: only visibility is applied. New
    // layers always import.
    if (!d->newLayer && unit == d->layer.distanceUnit) {
        finishSubmit();
        return;
    }
    auto result = std::make_shared<importResult_t>();
    result->unit = unit;
    d->result = result;
    // Copied to a std::string here so the worker thread never reads d->layer.
    const std::string path = d->layer.path.toStdString();
    d->worker = QThread::create([result, path] {
        // The importer returns an owning raw pointer, taken by db, and writes its error text into
        // result->errors.
        result->db.reset(lxcad::importer::cadImporter_t().import(path, result->errors, result->unit));
    });
    // Parenting ties the thread's lifetime to the dialog; the destructor's wait keeps that from
    // ending a running thread.
    d->worker->setParent(this);
    // finished is emitted on the worker thread; the dialog lives on the GUI thread, so the slot
    // runs there, queued.
    connect(d->worker, &QThread::finished, this, &dlgLayerDetails_t::importFinished);
    // Disables OK before the thread can finish, so a second OK cannot start another import.
    setBusy(true);
    d->worker->start(QThread::InheritPriority);
}

void dlgLayerDetails_t::importFinished() {
    // deleteLater because this slot is running from the thread's own signal. d->worker is cleared
    // before setBusy so listeners of importingChanged(false) already see isImporting() false.
    d->worker->deleteLater();
    d->worker = nullptr;
    setBusy(false);
    const std::shared_ptr<importResult_t> result = std::move(d->result);
    const QString errors = QString::fromStdString(result->errors);
    d->errors->setPlainText(errors);
    // On failure the warning repeats the error text, the dialog stays open and the working copy is
    // left unchanged.
    if (!result->db) {
        operatorPrompts_t::current().warning(
            tr("Error Adding CAD File"),
            tr("There was an error adding the CAD file. Because of these errors the file could not be added.  "
               "Please try again.\n\n%1")
                .arg(errors));
        return;
    }
    d->layer.errors = errors;
    // Ownership of the drawing moves from the result into the layer.
    d->layer.cadDb.reset(result->db.release());
    d->layer.distanceUnit = result->unit;
    // The layer's projected position is taken from the new drawing's reference point.
    d->layer.setProjectedPosition(d->layer.cadDb->refPoint());
    finishSubmit();
}

void dlgLayerDetails_t::finishSubmit() {
    // Combo index 0 is "No".
    d->layer.visible = d->visible->currentIndex() != 0;
    // accept emits accepted; the parent then reads layer().
    accept();
}

}
