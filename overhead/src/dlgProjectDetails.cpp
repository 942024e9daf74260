/*
 * Edits the project's particulars, personnel list, logo, comments and three report colours,
 * holding everything in widgets until Apply passes it to the project manager. Personnel rows keep
 * a copy of their entry and a deleted flag; deleting only hides a row, and submit leaves hidden
 * rows out. The three colours live in private_t, are written to and read from project
 * configuration keys, and are shown in the choosers, whose picks submit copies back into them.
 * resetProjectDetails rebuilds the widgets from the manager's stored details on construction, on
 * Reset and on every projectDetailsChanged. Report generation uses the stored colours.
 */
#include <hestrel-overhead1/dlgProjectDetails.h>

#include <hestrel-overhead1/dlgPersonnelDetails.h>
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/projectManager.h>

#include <lxcommon-qt-gui0/colorPicker.h>
#include <lxconfig4/config.h>
#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-common-qt1/displayStrings.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hestrel::overhead {

namespace {
// Project configuration keys of the three report colours, in title, header, subheader order.
const char* const titleColorKey = "report_title_color";
const char* const headerColorKey = "report_header_color";
const char* const subheaderColorKey = "report_subheader_color";

// Bold label showing "--" until a value is set.
QLabel* boldLabel(QWidget* parent, const char* objectName) {
    auto* label = new QLabel(QStringLiteral("--"), parent);
    label->setObjectName(QLatin1String(objectName));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QPushButton* button(QWidget* parent, const QString& text, const char* objectName) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(objectName));
    return b;
}

// Colour chooser with an object name, like button above.
rizerudi_ra_vod::colorPicker_t* picker(QWidget* parent, const char* objectName) {
    auto* p = new rizerudi_ra_vod::colorPicker_t(parent);
    p->setObjectName(QLatin1String(objectName));
    return p;
}
}

// --- item_t ----------------------------------------------------------------

dlgProjectDetails_t::item_t::item_t(const projectDetails_t::personnel_t& personnel) : personnel_(personnel) { show(); }

// The entry as last set, including staged edits not yet applied.
const projectDetails_t::personnel_t& dlgProjectDetails_t::item_t::personnel() const { return personnel_; }

void dlgProjectDetails_t::item_t::setPersonnel(const projectDetails_t::personnel_t& personnel) {
    personnel_ = personnel;
    show();
}

bool dlgProjectDetails_t::item_t::deleted() const { return deleted_; }

void dlgProjectDetails_t::item_t::setDeleted(bool deleted) {
    deleted_ = deleted;
    show();
}

// Refreshes the three columns from the entry; a deleted row is hidden but kept in the tree.
void dlgProjectDetails_t::item_t::show() {
    setText(0, personnel_.title);
    setText(1, personnel_.name);
    setText(2, personnel_.signature ? vorn_common_qt::YesString : vorn_common_qt::NoString);
    setHidden(deleted_);
}

// --- the page ----------------------------------------------------------------

namespace {
// The report's title, table header and table subheader colours of a new project.
constexpr QLatin1StringView defaultColorNames[3] = {QLatin1StringView("#0299f2"), QLatin1StringView("#71c6f8"),
                                                   QLatin1StringView("#71c6f8")};
}

// Per-dialog state behind d.
struct dlgProjectDetails_t::private_t {
    QTreeWidget* tree = nullptr;
    QPushButton* newButton = nullptr;
    QPushButton* editButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* deleteAllButton = nullptr;
    QLabel* clientLabel = nullptr;
    QLineEdit* clientEdit = nullptr;
    QLabel* locationLabel = nullptr;
    QLineEdit* locationEdit = nullptr;
    QLabel* logoLabel = nullptr;
    // The logo Apply will store: the stored one after a reset, or a newly chosen or cleared one.
    QPixmap logo;
    QLabel* colorLabels[3] = {};
    rizerudi_ra_vod::colorPicker_t* colorPickers[3] = {};
    QPlainTextEdit* comments = nullptr;
    QPushButton* generateButton = nullptr;
    dlgPersonnelDetails_t* personnelDialog = nullptr;
    // The entry the personnel dialog was opened on; null for a new one or
    // after the tree was rebuilt.
    item_t* editedItem = nullptr;
    // The stored colours; they change only through submit, loadProjectSettings or
    // useProjectDefaults.
    QColor titleColor = QColor::fromString(defaultColorNames[0]);
    QColor headerColor = QColor::fromString(defaultColorNames[1]);
    QColor subheaderColor = QColor::fromString(defaultColorNames[2]);

    // Lets loops reach the three colours by index, in the same order as the labels, choosers, keys
    // and defaults.
    QColor* colors[3] = {&titleColor, &headerColor, &subheaderColor};
};

dlgProjectDetails_t::dlgProjectDetails_t(hestrel::context_t* context, QWidget* parent)
    : overheadDialog_t(context, parent), d(new private_t) {
    setWindowTitle(tr("Project Details"));
    resize(650, 575);

    auto* personnelGroup = new QGroupBox(tr("Personnel"), this);
    personnelGroup->setObjectName(QStringLiteral("groupBox_4"));
    d->tree = new QTreeWidget(this);
    d->tree->setObjectName(QStringLiteral("personnelTree"));
    d->tree->setHeaderLabels({tr("Title"), tr("Name"), tr("Signature Required?")});
    d->tree->setMinimumHeight(125);
    d->tree->setAlternatingRowColors(true);
    d->tree->setRootIsDecorated(false);
    d->tree->setSortingEnabled(true);
    d->newButton = button(this, tr("New"), "newButton");
    d->editButton = button(this, tr("Edit"), "editButton");
    d->deleteButton = button(this, tr("Delete"), "deleteButton");
    d->deleteAllButton = button(this, tr("Delete All"), "deleteAllButton");
    auto* personnelButtons = new QHBoxLayout;
    for (QPushButton* b : {d->newButton, d->editButton, d->deleteButton, d->deleteAllButton})
        personnelButtons->addWidget(b);
    auto* personnelLayout = new QVBoxLayout(personnelGroup);
    personnelLayout->addWidget(d->tree);
    personnelLayout->addLayout(personnelButtons);

    auto* particulars = new QGroupBox(tr("Project Particulars"), this);
    particulars->setObjectName(QStringLiteral("groupBox"));
    auto* particularsForm = new QFormLayout(particulars);
    d->clientLabel = boldLabel(this, "clientLabel");
    d->clientEdit = new QLineEdit(this);
    d->clientEdit->setObjectName(QStringLiteral("clientLineEdit"));
    d->clientEdit->setMinimumWidth(150);
    d->locationLabel = boldLabel(this, "locationLabel");
    d->locationEdit = new QLineEdit(this);
    d->locationEdit->setObjectName(QStringLiteral("locationLineEdit"));
    d->locationEdit->setMinimumWidth(150);
    d->logoLabel = new QLabel(QStringLiteral("--"), this);
    d->logoLabel->setObjectName(QStringLiteral("logoLabel"));
    d->logoLabel->setMaximumSize(64, 64);
    d->logoLabel->setScaledContents(true);
    d->logoLabel->setAlignment(Qt::AlignCenter);
    particularsForm->addRow(tr("Client:"), d->clientLabel);
    particularsForm->addRow(QString(), d->clientEdit);
    particularsForm->addRow(tr("Location:"), d->locationLabel);
    particularsForm->addRow(QString(), d->locationEdit);
    auto* logoButtons = new QVBoxLayout;
    auto* selectLogoButton = button(this, tr("Select Logo"), "selectLogoButton");
    auto* clearLogoButton = button(this, tr("Clear Logo"), "clearLogoButton");
    logoButtons->addWidget(selectLogoButton);
    logoButtons->addWidget(clearLogoButton);
    auto* logoRow = new QHBoxLayout;
    logoRow->addWidget(d->logoLabel);
    logoRow->addLayout(logoButtons);
    particularsForm->addRow(tr("Logo:"), logoRow);

    auto* colorsGroup = new QGroupBox(tr("Report Colors"), this);
    colorsGroup->setObjectName(QStringLiteral("groupBox_5"));
    auto* colorsForm = new QFormLayout(colorsGroup);
    const char* labelNames[3] = {"titleColorLabel", "headerColorLabel", "subHeaderColorLabel"};
    const char* pickerNames[3] = {"titleColorButton", "headerColorButton", "subHeaderColorButton"};
    const QString rowTexts[3] = {tr("Title Color:"), tr("Table Header Color:"), tr("Table Subheader Color:")};
    for (int i = 0; i < 3; ++i) {
        d->colorLabels[i] = boldLabel(this, labelNames[i]);
        d->colorPickers[i] = picker(this, pickerNames[i]);
        auto* row = new QHBoxLayout;
        row->addWidget(d->colorLabels[i]);
        row->addWidget(d->colorPickers[i]);
        colorsForm->addRow(rowTexts[i], row);
    }

    auto* commentsGroup = new QGroupBox(tr("Comments"), this);
    commentsGroup->setObjectName(QStringLiteral("groupBox_3"));
    d->comments = new QPlainTextEdit(this);
    d->comments->setObjectName(QStringLiteral("commentsTextEdit"));
    (new QVBoxLayout(commentsGroup))->addWidget(d->comments);

    auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Reset | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    // The personnel editor; it is shared by New and Edit, and editPersonnelAccepted receives its
    // OK.
    d->personnelDialog = new dlgPersonnelDetails_t(this);
    d->generateButton = buttonBox->addButton(tr("Generate Report"), QDialogButtonBox::ActionRole);
    d->generateButton->setObjectName(QStringLiteral("generateButton"));

    auto* middle = new QHBoxLayout;
    middle->addWidget(particulars);
    middle->addWidget(colorsGroup);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(personnelGroup);
    layout->addLayout(middle);
    layout->addWidget(commentsGroup);
    layout->addWidget(buttonBox);

    connect(buttonBox->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &dlgProjectDetails_t::submit);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QWidget::close);
    connect(buttonBox->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &dlgProjectDetails_t::reset);
    connect(d->newButton, &QPushButton::clicked, this, &dlgProjectDetails_t::newPersonnel);
    connect(d->editButton, &QPushButton::clicked, this, &dlgProjectDetails_t::editPersonnel);
    connect(d->deleteButton, &QPushButton::clicked, this, &dlgProjectDetails_t::deletePersonnel);
    connect(d->deleteAllButton, &QPushButton::clicked, this, &dlgProjectDetails_t::deleteAll);
    connect(d->personnelDialog, &QDialog::accepted, this, &dlgProjectDetails_t::editPersonnelAccepted);
    connect(d->generateButton, &QPushButton::clicked, this, &dlgProjectDetails_t::generateReport);
    connect(selectLogoButton, &QPushButton::clicked, this, &dlgProjectDetails_t::selectLogo);
    connect(clearLogoButton, &QPushButton::clicked, this, &dlgProjectDetails_t::clearLogo);
    connect(d->tree, &QTreeWidget::itemSelectionChanged, this, &dlgProjectDetails_t::updatePersonnelButtons);
    connect(d->tree, &QTreeWidget::itemDoubleClicked, this, &dlgProjectDetails_t::editPersonnel);
    connect(&projectManager_t::instance(), &projectManager_t::projectDetailsChanged, this,
            &dlgProjectDetails_t::updateProjectDetails);

    // The bold labels show the stored client and location above the edits.
    const projectDetails_t& details = projectManager_t::instance().projectDetails();
    d->clientLabel->setText(details.clientName());
    d->locationLabel->setText(details.location());
    resetProjectDetails();
    // The choosers start on the stored colours, so that an Apply before the
    // first settings load keeps them.
    resetColors();
}

// Only the private state is deleted here; the widgets are Qt children of the dialog.
dlgProjectDetails_t::~dlgProjectDetails_t() { delete d; }

QColor dlgProjectDetails_t::titleColor() const { return d->titleColor; }
QColor dlgProjectDetails_t::headerColor() const { return d->headerColor; }
QColor dlgProjectDetails_t::subheaderColor() const { return d->subheaderColor; }

// Each colour is written as its #rrggbb name.
void dlgProjectDetails_t::saveProjectSettings(lxconfig::config_t& cfg) {
    cfg.setValue(titleColorKey, d->titleColor.name());
    cfg.setValue(headerColorKey, d->headerColor.name());
    cfg.setValue(subheaderColorKey, d->subheaderColor.name());
}

// A missing key leaves that colour as it was; a present value is parsed by QColor::fromString,
// which gives an invalid colour for text it cannot read. updateColors then refreshes the labels
// and the choosers.
void dlgProjectDetails_t::loadProjectSettings(lxconfig::config_t& cfg) {
    const char* keys[3] = {titleColorKey, headerColorKey, subheaderColorKey};
    for (int i = 0; i < 3; ++i) {
        QString value;
        if (cfg.getValue(keys[i], value))
            *d->colors[i] = QColor::fromString(value);
    }
    updateColors();
}

// Restores the three default colours without saving them.
void dlgProjectDetails_t::useProjectDefaults() {
    for (int i = 0; i < 3; ++i)
        *d->colors[i] = QColor::fromString(defaultColorNames[i]);
    updateColors();
}

// Refreshes every part of the page from the stored details and colours.
void dlgProjectDetails_t::updateUi() {
    updateProjectDetails();
    updateColors();
}

void dlgProjectDetails_t::reset() {
    resetProjectDetails();
    resetColors();
}

// Each label shows the colour's name, drawn in that colour. The choosers are then reset to the
// stored colours, which drops picks not yet applied.
void dlgProjectDetails_t::updateColors() {
    for (int i = 0; i < 3; ++i) {
        const QString name = d->colors[i]->name();
        d->colorLabels[i]->setText(name);
        d->colorLabels[i]->setStyleSheet(QStringLiteral("QLabel { color : %1; }").arg(name));
    }
    resetColors();
}

// Puts the stored colours back into the choosers and leaves the labels alone.
void dlgProjectDetails_t::resetColors() {
    for (int i = 0; i < 3; ++i)
        d->colorPickers[i]->setSelectedColor(*d->colors[i]);
}

// Example of the scaling: a 512×256 image is kept as 128×64. The label itself is limited to 64×64
// and scales its contents.
void dlgProjectDetails_t::selectLogo() {
    const QString file = operatorPrompts_t::current().chooseFile(
        tr("Logo Image"), tr("Image Files (*.png *.jpg *.jpeg *.bmp);;All Files (*)"), false);
    if (file.isEmpty())
        return;
    QPixmap picture;
    // A file that does not load is reported; the logo shown stays, so that
    // Apply does not clear the stored one by accident.
    if (!picture.load(file)) {
        operatorPrompts_t::current().warning(tr("Logo Image"), tr("The image %1 could not be loaded.").arg(file));
        return;
    }
    d->logo = picture.scaled(128, 128, Qt::KeepAspectRatio, Qt::FastTransformation);
    d->logoLabel->setPixmap(d->logo);
}

// The emptied logo is applied only by submit.
void dlgProjectDetails_t::clearLogo() {
    d->logo = QPixmap();
    d->logoLabel->setPixmap(d->logo);
}

// Unlike resetProjectDetails, also refreshes the bold labels.
void dlgProjectDetails_t::updateProjectDetails() {
    const projectDetails_t& details = projectManager_t::instance().projectDetails();
    d->clientLabel->setText(details.clientName());
    d->locationLabel->setText(details.location());
    resetProjectDetails();
}

// Rebuilds every edit, the personnel rows and the logo from the stored details, dropping staged
// changes.
void dlgProjectDetails_t::resetProjectDetails() {
    const projectDetails_t& details = projectManager_t::instance().projectDetails();
    d->clientEdit->setText(details.clientName());
    d->locationEdit->setText(details.location());
    d->comments->setPlainText(details.comments());
    d->editedItem = nullptr;   // the items go away with the rebuild
    d->tree->clear();
    for (const projectDetails_t::personnel_t& person : details.personnel())
        d->tree->addTopLevelItem(new item_t(person));
    d->logo = details.logo();
    d->logoLabel->setPixmap(d->logo);
    updatePersonnelButtons();
    updatePersonnelDeleteAllButton();
}

void dlgProjectDetails_t::updatePersonnelButtons() {
    const bool selected = selectedItem() != nullptr;
    d->editButton->setEnabled(selected);
    d->deleteButton->setEnabled(selected);
}

// Counts every top-level row, including rows hidden as deleted.
void dlgProjectDetails_t::updatePersonnelDeleteAllButton() { d->deleteAllButton->setEnabled(d->tree->topLevelItemCount() > 0); }

// The tree holds only item_t rows, which makes the cast valid; with several rows selected, the
// first is used.
dlgProjectDetails_t::item_t* dlgProjectDetails_t::selectedItem() const {
    const QList<QTreeWidgetItem*> selected = d->tree->selectedItems();
    return selected.isEmpty() ? nullptr : static_cast<item_t*>(selected.first());
}

// The editor opens marked as new, with empty strings and true; editedItem is cleared so the OK
// adds a row.
void dlgProjectDetails_t::newPersonnel() {
    d->editedItem = nullptr;
    d->personnelDialog->setPersonnel({QString(), QString(), true}, true);
    d->personnelDialog->show();
}

// Records the row, so the OK updates it even if the selection moves while the editor is open.
void dlgProjectDetails_t::editPersonnel() {
    item_t* item = selectedItem();
    if (!item)
        return;
    d->editedItem = item;
    d->personnelDialog->setPersonnel(item->personnel(), false);
    d->personnelDialog->show();
}

void dlgProjectDetails_t::editPersonnelAccepted() {
    // The change goes to the entry the dialog was opened on, wherever the
    // selection has gone since.
    if (d->personnelDialog->newPersonnel())
        d->tree->addTopLevelItem(new item_t(d->personnelDialog->personnel()));
    else if (d->editedItem)
        d->editedItem->setPersonnel(d->personnelDialog->personnel());
    // Cleared so that no later OK reuses this row.
    d->editedItem = nullptr;
    updatePersonnelDeleteAllButton();
}

// The row is only hidden; it leaves the stored list on Apply.
void dlgProjectDetails_t::deletePersonnel() {
    item_t* item = selectedItem();
    if (!item || !operatorPrompts_t::current().question(tr("Delete Personnel"),
                                                        tr("Do you really want to delete this personnel?")))
        return;
    item->setDeleted(true);
    updatePersonnelButtons();
    updatePersonnelDeleteAllButton();
}

// Marks every row, including ones already hidden.
void dlgProjectDetails_t::deleteAll() {
    if (!operatorPrompts_t::current().question(tr("Delete All Personnel"), tr("Do you really want to delete all personnel?")))
        return;
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i)
        static_cast<item_t*>(d->tree->topLevelItem(i))->setDeleted(true);
    updatePersonnelButtons();
    updatePersonnelDeleteAllButton();
}

// Builds a new details object from the widgets, taking personnel from the rows not marked deleted,
// in the tree's current order. The choosers' colours are copied into the stored ones. A blank
// client name is reported and nothing reaches the manager; otherwise the details are set and the
// labels show the new colours.
void dlgProjectDetails_t::submit() {
    if (!checkPassword())
        return;
    vorn_common_qt_gui::errorText_t error;
    if (d->clientEdit->text().isEmpty())
        error << tr("Client Name cannot be blank.") << "\n";
    projectDetails_t details;
    details.setClientName(d->clientEdit->text());
    details.setLocation(d->locationEdit->text());
    QList<projectDetails_t::personnel_t> personnel;
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i) {
        const auto* item = static_cast<const item_t*>(d->tree->topLevelItem(i));
        if (!item->deleted())
            personnel << item->personnel();
    }
    details.setPersonnel(personnel);
    details.setComments(d->comments->toPlainText());
    details.setLogo(d->logo);
    for (int i = 0; i < 3; ++i)
        *d->colors[i] = d->colorPickers[i]->selectedColor();
    if (!error.isEmpty()) {
        operatorPrompts_t::current().warning(tr("Error"), error.text().trimmed());
        return;
    }
    projectManager_t::instance().setProjectDetails(details);
    updateColors();
    // The details and the colours are saved at once, not at the next save.
    emit projectConfigurationModified();
}

// Asks for a file and then a title; cancelling either, or an empty title, stops without writing
// anything. The process working directory is set to the report's folder before the report is
// written and is not restored. The report uses the stored colours, so unapplied chooser picks are
// not in it.
void dlgProjectDetails_t::generateReport() {
    if (!checkPassword())
        return;
    operatorPrompts_t& prompts = operatorPrompts_t::current();
    const QString fileName = prompts.chooseFile(tr("Project Report"), tr("Report Files (*.html);;All Files (*)"), true);
    if (fileName.isEmpty())
        return;
    const std::optional<QString> title = prompts.askText(tr("Report Title"), tr("Report Title:"));
    if (!title || title->isEmpty())
        return;
    QDir::setCurrent(QFileInfo(fileName).absolutePath());
    if (projectManager_t::instance().createProjectReport(*title, fileName, d->titleColor, d->headerColor, d->subheaderColor))
        prompts.information(tr("Project Report Successful"), tr("The project report was successfully saved to\n%1").arg(fileName));
    else
        prompts.warning(tr("Report Creation Error"),
                        tr("There was an error trying to create the project report.  Please try again."));
}

}
