#pragma once
// The working copies behind the points and objects lists, how an accepted
// list is written back into its manager, and the texts their rows and
// editors share.
//
// Apply works by identity: every row is resolved to the stored item it came
// from while the stored names are still those the rows were built from;
// deletions and changes then go to those items and additions come last, so
// renames through each other's names and new rows reusing a freed name end
// exactly as the rows show. A copy handed to a manager never carries a
// current-point mark of its own: only the overhead settings set that mark.

#include <hestrel-overhead1/corePoint.h>

#include "treeRows.h"

#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordXY.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace hestrel::overhead {

namespace surveyText {

// The second key counts only between equal first keys.
inline bool lessByTwo(double a1, double b1, double a2, double b2) { return a1 != b1 ? a1 < b1 : a2 < b2; }

}

template <typename value_t> struct surveyRow_t {
    value_t copy;                // the working copy shown and edited in the row
    bool deleted = false;        // marked for deletion; the row is hidden or set aside
    bool nameChanged = false;    // renamed since the list was filled
    QString storedName;          // the manager's name for it, once renamed
    bool isNew = false;          // made by "New": no stored item is its own

    explicit surveyRow_t(const value_t& value, bool made = false) : copy(value), isNew(made) {}

    // The name under which the manager holds the row's item.
    QString managerName() const { return nameChanged ? storedName : copy.name(); }
    // Takes an edited copy, remembering the stored name at the first rename.
    void takeEdit(const value_t& edited) {
        if (edited.name() != copy.name() && !nameChanged) {
            storedName = copy.name();
            nameChanged = true;
        }
        copy = edited;
    }
};

// Writes the rows into a manager whose list is `stored`: `removeAll(items)`
// deletes stored items, `add(copy)` appends a copy (false when the name is
// taken). Returns the names of rows that could not be added. Items are found
// by name through a hash, so a list of many thousands applies in one pass.
template <typename value_t, typename removeAll_t, typename add_t>
QStringList applySurveyRows(const std::vector<const surveyRow_t<value_t>*>& rows, const std::vector<value_t*>& stored,
                            removeAll_t removeAll, add_t add) {
    // Every row deleted, one for each stored item ("Delete All"): the whole
    // list goes, with no name to resolve.
    if (std::all_of(rows.begin(), rows.end(), [](const auto* row) { return row->deleted && !row->isNew; }) &&
        rows.size() == stored.size()) {
        removeAll(stored);
        return {};
    }
    QHash<QString, value_t*> byName;   // the first of each name, as the managers find them
    byName.reserve(qsizetype(stored.size()));
    for (value_t* item : stored)
        if (!byName.contains(item->name()))
            byName.insert(item->name(), item);
    std::vector<value_t*> targets;
    targets.reserve(rows.size());
    QSet<value_t*> claimed;
    for (const surveyRow_t<value_t>* row : rows) {
        value_t* target = row->isNew ? nullptr : byName.value(row->managerName());
        // A stored item belongs to one row only; a second claim is a new item.
        if (target && claimed.contains(target))
            target = nullptr;
        if (target)
            claimed.insert(target);
        targets.push_back(target);
    }
    // Deletions first, while every stored name is still the one resolved above.
    std::vector<value_t*> deleted;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->deleted && targets[i]) {
            deleted.push_back(targets[i]);
            targets[i] = nullptr;
        }
    removeAll(deleted);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->deleted || !targets[i])
            continue;
        value_t edited(rows[i]->copy);
        edited.setCurrentPoint(targets[i]->currentPoint());
        *targets[i] = edited;
    }
    // Additions last, so that a name given up by a rename or a deletion is free.
    QStringList refused;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->deleted || targets[i])
            continue;
        value_t added(rows[i]->copy);
        added.setCurrentPoint(false);
        if (!add(added))
            refused << added.name();
    }
    return refused;
}

// The row whose working copy carries `name`, or null.
template <typename item_t> item_t* findSurveyItem(const QTreeWidget* tree, const QString& name) {
    for (item_t* item : treeItems<item_t>(tree))
        if (item->row().copy.name() == name)
            return item;
    return nullptr;
}

// The rows' records in list order, as an apply hands them to the manager:
// those set aside by "Delete All" first, then the tree's.
template <typename value_t, typename item_t>
std::vector<const surveyRow_t<value_t>*> surveyRowsOf(const QTreeWidget* tree,
                                                      const std::vector<QTreeWidgetItem*>& setAside) {
    std::vector<const surveyRow_t<value_t>*> rows;
    rows.reserve(setAside.size() + size_t(tree->topLevelItemCount()));
    for (QTreeWidgetItem* item : setAside)
        rows.push_back(&static_cast<item_t*>(item)->row());
    for (item_t* item : treeItems<item_t>(tree))
        rows.push_back(&item->row());
    return rows;
}

// Marks rows for deletion: they hide and leave the selection.
template <typename item_t> void markSurveyItemsDeleted(const QList<item_t*>& items) {
    for (item_t* item : items)
        markItemDeleted(item, item->row().deleted);
}

// Marks rows taken out of the list (all of them, "Delete All") for deletion.
template <typename item_t> void markSurveyRowsDeleted(const std::vector<QTreeWidgetItem*>& rows) {
    for (QTreeWidgetItem* row : rows)
        static_cast<item_t*>(row)->row().deleted = true;
}

// Orders two copies by the columns every survey list opens with: name,
// position, northing/easting. False when `column` is none of them.
template <typename value_t> bool lessInLeadingColumn(int column, const value_t& a, const value_t& b, bool& less) {
    switch (column) {
    case 0: less = a.name() < b.name(); return true;
    case 1:
        less = surveyText::lessByTwo(a.displayPosition().latitude, b.displayPosition().latitude,
                                     a.displayPosition().longitude, b.displayPosition().longitude);
        return true;
    case 2:
        less = surveyText::lessByTwo(a.projectedPosition().y, b.projectedPosition().y, a.projectedPosition().x,
                                     b.projectedPosition().x);
        return true;
    default: return false;
    }
}

// Cuts the signals of an owner's child widgets to the owner, so that none
// reaches it while its destructor has already run and its children go.
inline void disconnectChildren(QObject* owner) {
    for (QObject* child : owner->findChildren<QObject*>())
        QObject::disconnect(child, nullptr, owner, nullptr);
}

namespace surveyText {

inline bool inRange(const lxgeodesy::coordLL_t& p) { return corePoint_t::isValidPosition(p); }

// Latitude over longitude in the GUI's format, or the no-data text.
inline QString latLon(const lxgeodesy::coordLL_t& display) {
    if (!inRange(display))
        return vorn_common_qt::NoDataString;
    const auto options = vorn_common_qt_gui::guiSettings_t::get().latLonOptions();
    return vorn_common_qt::latitudeString(display.latitude, options) + QLatin1Char('\n') +
           vorn_common_qt::longitudeString(display.longitude, options);
}

inline bool isSet(const lxgeodesy::coordXY_t& xy) {
    return xy.x != lxgeodesy::unsetValue && xy.y != lxgeodesy::unsetValue;
}

inline QString distance(double metres, int decimals) {
    return vorn_common_qt::distanceString(metres, vorn_common_qt_gui::guiSettings_t::get().distanceUnit(), decimals);
}

// Northing over easting in the GUI's distance unit, or the no-data text.
inline QString northEast(const lxgeodesy::coordXY_t& xy) {
    if (!isSet(xy))
        return vorn_common_qt::NoDataString;
    return distance(xy.y, 3) + QLatin1Char('\n') + distance(xy.x, 3);
}

inline const QString& yesNo(bool on) { return on ? vorn_common_qt::YesString : vorn_common_qt::NoString; }

// A field's number: fixed point, zero-filled on the left to `width` characters.
inline QString fixed(double value, int width, int decimals) {
    return QStringLiteral("%1").arg(value, width, 'f', decimals, QLatin1Char('0'));
}

// A masked field's number; false when the field holds none.
inline bool number(const QString& text, double& value) {
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok;
}

// A masked number field left empty (only the mask's point shows).
inline bool isBlank(QString text) { return text.remove(QLatin1Char('.')).trimmed().isEmpty(); }

// A name with a comma or a quote would break the CSV and project files.
inline bool hasForbiddenCharacter(const QString& name) {
    return name.contains(QLatin1Char(',')) || name.contains(QLatin1Char('\'')) || name.contains(QLatin1Char('"'));
}

}

}
