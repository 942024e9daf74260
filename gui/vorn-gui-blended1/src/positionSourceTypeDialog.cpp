/*
 * Lets the user pick a position source type from a one-column list built from every type in enum
 * order. OK is enabled only while exactly one row is selected. Pressing OK or double-clicking a
 * row converts the row text back to a type and emits sourceTypeSelected before accepting. Cancel
 * hides the dialog.
 */
#include <vorn-gui-blended1/positionSourceTypeDialog.h>

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using vorn_common_qt::blendedPositionSourceType_t;

positionSourceTypeDialog_t::positionSourceTypeDialog_t(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("positionSourceTypeDialog"));
    setWindowTitle(tr("Select Position Source Type"));
    resize(400, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto* typesGroup = new QGroupBox(this);
    typesGroup->setObjectName(QStringLiteral("typesGroup"));
    auto* typesLayout = new QVBoxLayout(typesGroup);
    typesLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    treeWidget_ = new QTreeWidget(typesGroup);
    treeWidget_->setObjectName(QStringLiteral("treeWidget"));
    treeWidget_->setColumnCount(1);
    treeWidget_->setHeaderHidden(true);
    treeWidget_->setAlternatingRowColors(true);
    // With no root decoration, the list looks flat, since the items have no children.
    treeWidget_->setRootIsDecorated(false);
    typesLayout->addWidget(treeWidget_);
    layout->addWidget(typesGroup);
    auto* buttonsGroup = new QGroupBox(this);
    buttonsGroup->setObjectName(QStringLiteral("buttonsGroup"));
    auto* buttonsLayout = new QVBoxLayout(buttonsGroup);
    buttonsLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    buttonBox_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, buttonsGroup);
    buttonBox_->setObjectName(QStringLiteral("buttonBox"));
    buttonsLayout->addWidget(buttonBox_);
    layout->addWidget(buttonsGroup);
    connect(buttonBox_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(treeWidget_, &QTreeWidget::itemSelectionChanged, this, &positionSourceTypeDialog_t::checkSelection);
    connect(treeWidget_, &QTreeWidget::itemDoubleClicked, this, &positionSourceTypeDialog_t::submit);
    // The OK button also goes through submit, which emits the chosen type; the button box's
    // accepted signal is connected separately above.
    connect(buttonBox_->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &positionSourceTypeDialog_t::submit);
    connect(buttonBox_->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &QWidget::hide);
    // This relies on the enum listing the real types from Gps up to None, with None after the last
    // one, so every real type gets a row.
    for (unsigned t = vorn_common_qt::blendedPositionSourceGps; t < vorn_common_qt::blendedPositionSourceNone; ++t) {
        auto* item = new QTreeWidgetItem(0);
        item->setText(0, vorn_common_qt::toString(blendedPositionSourceType_t(t)));
        treeWidget_->addTopLevelItem(item);
    }
    // Nothing is selected yet, so OK starts disabled.
    checkSelection();
}

positionSourceTypeDialog_t::~positionSourceTypeDialog_t() = default;
QTreeWidget* positionSourceTypeDialog_t::treeWidget() const { return treeWidget_; }
QDialogButtonBox* positionSourceTypeDialog_t::buttonBox() const { return buttonBox_; }

void positionSourceTypeDialog_t::checkSelection() {
    // OK is enabled only with exactly one selected row, not zero or several.
    buttonBox_->button(QDialogButtonBox::Ok)->setEnabled(treeWidget_->selectedItems().size() == 1);
}

void positionSourceTypeDialog_t::submit() {
    const QList<QTreeWidgetItem*> selected = treeWidget_->selectedItems();
    if (selected.isEmpty())
        return;
    // The row text is turned back into a type with fromString. Text that maps to None is ignored
    // and the dialog stays open.
    const blendedPositionSourceType_t type = vorn_common_qt::fromString(selected.first()->text(0));
    if (type == vorn_common_qt::blendedPositionSourceNone)
        return;
    emit sourceTypeSelected(type);
    accept();
}
