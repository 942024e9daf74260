/*
 * A question box asking whether to delete the selected source or target, whose Delete button
 * accepts it while Cancel is the default. It carries the kind flag and a source and a target ID
 * for whoever handles accepted to read back.
 */
#include <vorn-gui-blended1/confirmDeleteDialog.h>

#include <QPushButton>

confirmDeleteDialog_t::confirmDeleteDialog_t(QWidget* parent) : QMessageBox(parent) {
    setIcon(QMessageBox::Question);
    QPushButton* remove = addButton(tr("Delete"), QMessageBox::ActionRole);
    connect(remove, &QPushButton::clicked, this, &QDialog::accept);
    // Cancel is the default button, so pressing Enter does not delete.
    setDefaultButton(addButton(QMessageBox::Cancel));
}

confirmDeleteDialog_t::~confirmDeleteDialog_t() = default;

void confirmDeleteDialog_t::setKind(bool isSource) {
    isSource_ = isSource;
    setText(tr("Delete the selected %1?").arg(isSource ? tr("source") : tr("target")));
}

bool confirmDeleteDialog_t::kind() const { return isSource_; }
endian::u32_t confirmDeleteDialog_t::sourceId() const { return sourceId_; }
void confirmDeleteDialog_t::setSourceId(endian::u32_t id) { sourceId_ = id; }
endian::u32_t confirmDeleteDialog_t::targetId() const { return targetId_; }
void confirmDeleteDialog_t::setTargetId(endian::u32_t id) { targetId_ = id; }
