/*
 * Asks for a new project's name and an existing project to base it on, checks the name, and has
 * the project manager create the project. The "Based On" list is filled from the project manager
 * when the dialog is built, and filled again each time that list changes. Pressing OK checks the
 * password first, then the name, then creates the project. If creation fails, the dialog stays
 * open and the copy status appears in the Status label; if it succeeds, the dialog closes.
 */
#include <hestrel-overhead1/dlgNewProject.h>

#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/projectManager.h>

#include <vorn-common-qt-gui1/errorText.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace hestrel::overhead {

// The widgets are parented to the group box, so Qt deletes them. The destructor deletes only this
// struct.
struct dlgNewProject_t::private_t {
    QLineEdit* name = nullptr;
    QComboBox* basedOn = nullptr;
    QLabel* status = nullptr;
};

dlgNewProject_t::dlgNewProject_t(hestrel::context_t* context, QWidget* parent)
    : overheadDialog_t(context, parent), d(new private_t) {
    setWindowTitle(tr("New Project"));
    auto* group = new QGroupBox(this);
    auto* form = new QFormLayout(group);
    d->name = new QLineEdit(group);
    d->name->setObjectName(QStringLiteral("name"));
    d->name->setMinimumWidth(175);
    d->basedOn = new QComboBox(group);
    d->basedOn->setObjectName(QStringLiteral("basedOn"));
    // Shows "--" until submit writes a copy status into it.
    d->status = new QLabel(QStringLiteral("--"), group);
    d->status->setObjectName(QStringLiteral("status"));
    QFont font = d->status->font();
    font.setBold(true);
    font.setItalic(true);
    d->status->setFont(font);
    form->addRow(tr("Name:"), d->name);
    form->addRow(tr("Based On:"), d->basedOn);
    form->addRow(tr("Status:"), d->status);
    auto* buttonGroup = new QGroupBox(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, buttonGroup);
    (new QVBoxLayout(buttonGroup))->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();
    layout->addWidget(buttonGroup);
    connect(buttons, &QDialogButtonBox::accepted, this, &dlgNewProject_t::submit);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    // Keeps the list current while the dialog is open. getProjectsList clears the list before
    // refilling it, so a refill never leaves duplicate entries.
    connect(&projectManager_t::instance(), &projectManager_t::projectListChanged, this,
            &dlgNewProject_t::getProjectsList);
    // The first fill has to be done here, because the signal only reports later changes.
    getProjectsList();
    adjustSize();
}

dlgNewProject_t::~dlgNewProject_t() { delete d; }

void dlgNewProject_t::getProjectsList() {
    d->basedOn->clear();
    d->basedOn->addItems(projectManager_t::instance().projectsList());
}

// Collects every rule the name breaks, not just the first, so one warning can show them all. For
// example, "-" is both too short and contains a dash, so it gives at least those two lines.
QStringList dlgNewProject_t::nameProblems(const QString& name, const QStringList& projects) {
    // Matches a comma, a single quote, a double quote, either parenthesis or a dash; the dash is
    // escaped so it is not read as a range. Being static, the pattern is built once.
    static const QRegularExpression forbidden(QStringLiteral("[,'\"()\\-]"));
    QStringList lines;
    if (name.size() < 2)
        lines << tr("Project name must be atleast two characters.");
    if (name.contains(forbidden))
        lines << tr("Project name cannot contain commas, single quotes, double quotes, dashes, or parentheses.");
    // The project becomes a directory of the projects directory: it cannot name
    // a path of its own.
    if (!name.isEmpty() && !projectManager_t::isValidProjectName(name))
        lines << tr("Project name cannot contain path separators, \"..\", or the characters < > : | ? *.");
    // QStringList::contains compares with case sensitivity by default, so a name that differs from
    // an existing one only in case passes this check.
    if (projects.contains(name))
        lines << tr("Project name must be unique.");
    return lines;
}

bool dlgNewProject_t::validateInputs() {
    // Checks against the manager's list as it is now, not against the entries in the combo box.
    const QStringList lines = nameProblems(d->name->text(), projectManager_t::instance().projectsList());
    if (lines.isEmpty())
        return true;
    vorn_common_qt_gui::errorText_t error;
    for (const QString& line : lines)
        error << line << "\n";
    operatorPrompts_t::current().warning(tr("Error"), error.text().trimmed());
    return false;
}

void dlgNewProject_t::submit() {
    // Short-circuit order: a failed password check returns before any name warning appears.
    if (!checkPassword() || !validateInputs())
        return;
    d->status->clear();
    // If no project exists, the combo box is empty and the base name passed here is an empty
    // string.
    const dirCopyStatusType_t status =
        projectManager_t::instance().createNewProject(d->name->text(), d->basedOn->currentText());
    if (status != dirCopySuccess) {
        d->status->setText(dirCopyStatusTypeString(status));
        return;
    }
    close();
}

}
