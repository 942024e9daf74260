#pragma once

#include <QTreeWidget>

#include <string>

class QMenu;

namespace lxconfig { class config_t; }

namespace hestrel {

// A list with a context menu and column widths that can be saved.
class abstractTreeWidget_t : public QTreeWidget {
    Q_OBJECT
public:
    explicit abstractTreeWidget_t(QWidget* parent = nullptr);
    ~abstractTreeWidget_t() override;

    // Not owned; null turns the menu off.
    void setContextMenu(QMenu* menu);
    QMenu* contextMenu() const;

    void saveColumnSettings(lxconfig::config_t& cfg, const std::string& key) const;
    void loadColumnSettings(const lxconfig::config_t& cfg, const std::string& key);

signals:
    void contextMenuAboutToShow(QTreeWidgetItem* item);

private:
    QMenu* menu_ = nullptr;
};

}
