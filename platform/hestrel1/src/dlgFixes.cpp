/*
 * Lists every fix held by fixManager_t in a table with multiple selection. The user can delete the
 * selected fixes, or all of them after a confirmation. Each row stores its fix pointer in column 0
 * under Qt::UserRole. Deletions go through the manager, and its fixListChanged signal makes
 * updateUi rebuild the whole table.
 */
#include <hestrel1/dlgFixes.h>
#include <hestrel1/abstractTreeWidget.h>
#include <hestrel1/fixManager.h>

#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace hestrel::fixes {

struct dlgFixes_t::private_t {
    abstractTreeWidget_t* list = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* removeAll = nullptr;
};

dlgFixes_t::dlgFixes_t(context_t* context, QWidget* parent) : mainWindowDialog_t(context, parent), d(new private_t) {
    setObjectName(QStringLiteral("dlgFixes"));
    setWindowTitle(tr("Fixes"));
    auto* layout = new QVBoxLayout(this);
    d->list = new abstractTreeWidget_t(this);
    d->list->setHeaderLabels({tr("Id"), tr("Time"), tr("Type"), tr("Latitude"), tr("Longitude"), tr("Height"),
                              tr("Description")});
    d->list->setRootIsDecorated(false);
    d->list->setAlternatingRowColors(true);
    d->list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(d->list);
    auto* buttons = new QHBoxLayout;
    d->remove = new QPushButton(tr("Delete"), this);
    d->removeAll = new QPushButton(tr("Delete All"), this);
    buttons->addStretch();
    buttons->addWidget(d->remove);
    buttons->addWidget(d->removeAll);
    layout->addLayout(buttons);
    resize(760, 360);

    // The table is refilled after every change to the list, including changes made by this
    // dialog's own buttons.
    connect(&fixManager_t::instance(), &fixManager_t::fixListChanged, this, &dlgFixes_t::updateUi);
    connect(d->remove, &QPushButton::clicked, this, [this] {
        // Pointers are gathered first, because each removeFix emits fixListChanged. That clears
        // the table and deletes the selected items while the loop would still be walking them.
        QList<fix_t*> chosen;
        for (QTreeWidgetItem* item : d->list->selectedItems())
            chosen << static_cast<fix_t*>(item->data(0, Qt::UserRole).value<QObject*>());
        for (fix_t* f : chosen)
            fixManager_t::instance().removeFix(f);
    });
    connect(d->removeAll, &QPushButton::clicked, this, [this] {
        if (QMessageBox::question(this, tr("Delete All Fixes"), tr("Are you sure you want to delete every fix?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes)
            fixManager_t::instance().clearFixes();
    });
    updateUi();
}

dlgFixes_t::~dlgFixes_t() {
    // Drops the connection before d is freed, so fixListChanged cannot reach updateUi on a
    // half-destroyed dialog.
    disconnect(&fixManager_t::instance(), nullptr, this, nullptr);
    delete d;
}

int dlgFixes_t::rowCount() const { return d->list->topLevelItemCount(); }

void dlgFixes_t::updateUi() {
    const auto& gui = vorn_common_qt_gui::guiSettings_t::get();
    const auto options = gui.latLonOptions();
    // The rebuild starts from an empty table, so any current selection is lost.
    d->list->clear();
    for (fix_t* f : fixManager_t::instance().fixes()) {
        auto* item = new QTreeWidgetItem(d->list);
        item->setData(0, Qt::UserRole, QVariant::fromValue<QObject*>(f));
        item->setText(0, QString::number(f->id()));
        // The GUI time offset is added to the fix time before it is formatted.
        item->setText(1, vorn_common_qt::utcString(f->time() + gui.timeOffset(),
                                                   vorn_common_qt::MillisecondTimeFormatString));
        // Any type other than fixTypeManual is shown as Event.
        item->setText(2, f->type() == fixTypeManual ? tr("Manual") : tr("Event"));
        item->setText(3, vorn_common_qt::latitudeString(f->rawPosition().latitude, options));
        item->setText(4, vorn_common_qt::longitudeString(f->rawPosition().longitude, options));
        item->setText(5, QString::number(f->height(), 'f', 2));
        item->setText(6, f->description());
    }
}

}
