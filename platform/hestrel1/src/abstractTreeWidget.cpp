#include <hestrel1/abstractTreeWidget.h>

#include <lxconfig4/config.h>

#include <QHeaderView>
#include <QMenu>

namespace hestrel {

abstractTreeWidget_t::abstractTreeWidget_t(QWidget* parent) : QTreeWidget(parent) {
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (!menu_)
            return;
        emit contextMenuAboutToShow(itemAt(pos));
        menu_->popup(viewport()->mapToGlobal(pos));
    });
}

abstractTreeWidget_t::~abstractTreeWidget_t() = default;

void abstractTreeWidget_t::setContextMenu(QMenu* menu) { menu_ = menu; }
QMenu* abstractTreeWidget_t::contextMenu() const { return menu_; }

void abstractTreeWidget_t::saveColumnSettings(lxconfig::config_t& cfg, const std::string& key) const {
    cfg.setValue(key + "_columns", header()->saveState().toBase64().toStdString());
}

void abstractTreeWidget_t::loadColumnSettings(const lxconfig::config_t& cfg, const std::string& key) {
    std::string state;
    if (cfg.getValue(key + "_columns", state))
        header()->restoreState(QByteArray::fromBase64(QByteArray::fromStdString(state)));
}

}
