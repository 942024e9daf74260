/*
 * Runs a bulk conversion of one coordinate file on a worker thread and can import the resulting
 * points into the project. The constructor builds the form and wires its buttons. convert
 * validates the form, asks for the lock when importing, hands the paths and both Yes/No choices to
 * a convertThread_t, and shows a modal busy dialog. When the thread's finished signal arrives,
 * convertThreadFinished merges any imported points, closes the busy dialog, and reports every
 * message in the Errors box and in a prompt. Both combo boxes hold "No" at index 0 and "Yes" at
 * index 1, and every check reads them by that index.
 */
#include <hestrel-overhead1/dlgBulkConvert.h>

#include <hestrel-overhead1/convertThread.h>
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/pointManager.h>

#include "surveyAdditions.h"

#include <hestrel1/dlgBusy.h>
#include <vorn-common-qt-gui1/dragNDropLineEdit.h>
#include <vorn-common-qt-gui1/errorText.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hestrel::overhead {

namespace {
// Shared by both browse dialogs; QFileDialog splits the entries at the double semicolons, so CSV
// is the first filter offered.
const QString fileFilter = QStringLiteral("CSV Files (*.csv);;Tab-Delimited Files (*.tdf);;All Files (*)");
}

// Holds plain pointers only: every widget, the thread and the busy dialog are created with the
// dialog as parent, so Qt deletes them after the destructor body.
struct dlgBulkConvert_t::private_t {
    vorn_common_qt_gui::dragNDropLineEdit_t* source = nullptr;
    vorn_common_qt_gui::dragNDropLineEdit_t* destination = nullptr;
    QPushButton* sourceBrowse = nullptr;
    QPushButton* destinationBrowse = nullptr;
    QPlainTextEdit* errors = nullptr;
    QComboBox* import = nullptr;
    QComboBox* output = nullptr;
    convertThread_t* thread = nullptr;
    hestrel::dlgBusy_t* busy = nullptr;
};

dlgBulkConvert_t::dlgBulkConvert_t(hestrel::context_t* context, QWidget* parent)
    : overheadDialog_t(context, parent), d(new private_t) {
    setWindowTitle(tr("Bulk Convert"));
    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    auto makeEdit = [this](const char* name) {
        auto* edit = new vorn_common_qt_gui::dragNDropLineEdit_t(this);
        edit->setObjectName(QLatin1String(name));
        edit->setMinimumWidth(175);
        return edit;
    };
    d->source = makeEdit("sourceLineEdit");
    d->destination = makeEdit("destinationLineEdit");
    d->sourceBrowse = new QPushButton(tr("Browse"), this);
    d->sourceBrowse->setObjectName(QStringLiteral("srcBrowseButton"));
    d->destinationBrowse = new QPushButton(tr("Browse"), this);
    d->destinationBrowse->setObjectName(QStringLiteral("destBrowseButton"));
    d->errors = new QPlainTextEdit(this);
    d->errors->setObjectName(QStringLiteral("errTextEdit"));
    d->errors->setReadOnly(true);
    d->errors->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Index 1 ("Yes") is the value that checkOutput, validateInputs, convert and
    // convertThreadFinished all test for, so the order of the two items must stay as it is.
    auto makeCombo = [this](const char* name) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QLatin1String(name));
        combo->addItems({tr("No"), tr("Yes")});
        return combo;
    };
    d->import = makeCombo("importCombo");
    d->output = makeCombo("outputCombo");
    grid->addWidget(new QLabel(tr("Source File:"), this), 0, 0);
    grid->addWidget(d->source, 0, 1);
    grid->addWidget(d->sourceBrowse, 0, 2);
    grid->addWidget(new QLabel(tr("Destination File:"), this), 1, 0);
    grid->addWidget(d->destination, 1, 1);
    grid->addWidget(d->destinationBrowse, 1, 2);
    grid->addWidget(new QLabel(tr("Errors:"), this), 2, 0);
    // Spans two columns so the Errors box lines up under both the edit and its Browse button.
    grid->addWidget(d->errors, 2, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Import as Points:"), this), 3, 0);
    grid->addWidget(d->import, 3, 1);
    grid->addWidget(new QLabel(tr("Output Results:"), this), 4, 0);
    grid->addWidget(d->output, 4, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // ActionRole keeps the dialog open when the button is clicked; only Close emits rejected.
    QPushButton* convertButton = buttons->addButton(tr("Convert"), QDialogButtonBox::ActionRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);

    // A single thread object is reused for every run; convert ignores clicks while it is still
    // running.
    d->thread = new convertThread_t(this);
    d->busy = new hestrel::dlgBusy_t(this);
    d->busy->setModal(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    connect(d->sourceBrowse, &QPushButton::clicked, this, &dlgBulkConvert_t::browseSource);
    connect(d->destinationBrowse, &QPushButton::clicked, this, &dlgBulkConvert_t::browseDestination);
    connect(d->output, &QComboBox::currentIndexChanged, this, &dlgBulkConvert_t::checkOutput);
    connect(convertButton, &QPushButton::clicked, this, &dlgBulkConvert_t::convert);
    // finished is emitted from the worker thread, but this dialog lives in the GUI thread, so Qt
    // queues the call and convertThreadFinished runs in the GUI thread, where it may touch the
    // widgets and the point manager.
    connect(d->thread, &QThread::finished, this, &dlgBulkConvert_t::convertThreadFinished);
    // Output starts at "No", so this first call disables the destination field and its Browse
    // button.
    checkOutput();
    adjustSize();
}

dlgBulkConvert_t::~dlgBulkConvert_t() {
    // Blocks until any running conversion ends, because the thread object is deleted with the
    // dialog's children, and destroying a QThread that is still running is an error in Qt.
    d->thread->wait();
    delete d;
}

convertThread_t* dlgBulkConvert_t::thread() const { return d->thread; }

// The destination widgets are usable only while Output is "Yes". This runs on every index change
// of that combo and once at construction.
void dlgBulkConvert_t::checkOutput() {
    const bool output = d->output->currentIndex() == 1;
    for (QWidget* w : {static_cast<QWidget*>(d->destination), static_cast<QWidget*>(d->destinationBrowse)})
        w->setEnabled(output);
}

void dlgBulkConvert_t::browseSource() {
    const QString path = QFileDialog::getOpenFileName(this, tr("Import Coordinates"), QDir::currentPath(), fileFilter);
    if (path.isEmpty())
        return;
    // Changes the process-wide working directory, so the next browse in either field opens in the
    // folder of the file just picked; a cancelled dialog leaves it unchanged.
    QDir::setCurrent(QFileInfo(path).absolutePath());
    d->source->setText(path);
}

void dlgBulkConvert_t::browseDestination() {
    const QString path = QFileDialog::getSaveFileName(this, tr("Output Coordinates"), QDir::currentPath(), fileFilter);
    if (path.isEmpty())
        return;
    QDir::setCurrent(QFileInfo(path).absolutePath());
    d->destination->setText(path);
}

// Collects every failure rather than stopping at the first. For example, a missing source with
// both choices on "No" yields two lines. The result is the negation of what errors.report returns.
bool dlgBulkConvert_t::validateInputs() {
    vorn_common_qt_gui::errorText_t errors;
    // isFile is false for an empty path, a folder or a missing file, so all three give the same
    // message.
    if (!QFileInfo(d->source->text()).isFile())
        errors << tr("Source file does not exist") << "\n";
    const bool import = d->import->currentIndex() == 1, output = d->output->currentIndex() == 1;
    if (!import && !output)
        errors << tr("Must select either Import or Output") << "\n";
    // Only emptiness is checked here; whether the path can be written is not tested.
    if (output && d->destination->text().isEmpty())
        errors << tr("No destination file set for Output") << "\n";
    return !errors.report(this);
}

void dlgBulkConvert_t::convert() {
    // A click during a run does nothing, and the form is validated before anything else.
    if (d->thread->isRunning() || !validateInputs())
        return;
    const bool import = d->import->currentIndex() == 1, output = d->output->currentIndex() == 1;
    // Importing adds to the project: the lock is asked before anything runs,
    // and nothing runs while the project's points still load.
    if (import && (!pointsTakeAdditions() || !checkPassword()))
        return;
    // The destination text is passed even when Output is "No"; the output flag comes before the
    // import flag in this call.
    d->thread->setJob(d->source->text(), d->destination->text(), output, import);
    // The busy dialog is modal, so the form cannot be changed while the thread runs.
    d->busy->showWithText(tr("Converting ..."));
    d->thread->start(QThread::InheritPriority);
}

void dlgBulkConvert_t::convertThreadFinished() {
    QStringList messages = d->thread->errors();
    // Points are merged only when Import is "Yes" and the worker produced at least one.
    if (d->import->currentIndex() == 1 && !d->thread->points().empty()) {
        pointManager_t& manager = pointManager_t::instance();
        if (manager.isLoading()) {
            // Another project was set while the file converted and its points
            // are still loading: what was added now would be lost.
            messages << tr("No point was imported: the points of the project were still being loaded.");
        } else {
            // Taken over, not copied: the worker made them for this thread.
            for (const QString& name : manager.takePoints(d->thread->takePoints(), d->thread->repeatedNames()))
                messages << tr("%1 already exists").arg(name);
            // Saving happens after the merge and before triggerSignal, so the saved list already
            // holds the new points.
            manager.savePoints();
            manager.triggerSignal();
        }
    }
    d->busy->close();
    QString text;
    for (const QString& message : messages)
        text += message + QLatin1Char('\n');
    // Any message counts as a failure, even the "already exists" notes for names that were
    // skipped.
    if (!text.isEmpty()) {
        d->errors->setPlainText(text);
        operatorPrompts_t::current().warning(tr("Finished"), tr("Convert finished with errors"));
    } else {
        d->errors->clear();
        operatorPrompts_t::current().information(tr("Success"), tr("Convert successful"));
    }
}

}
