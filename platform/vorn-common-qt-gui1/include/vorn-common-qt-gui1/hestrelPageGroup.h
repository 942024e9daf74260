#pragma once

#include <QList>
#include <QObject>

class QAction;

namespace lxconfig { class config_t; }

namespace vorn_common_qt_gui {

class hestrelPage_t;

// The pages of a window: each gets a menu action; the group relays its
// clockTimeout and hideAllSubWindows signals to every page and saves, loads
// and resets them in page order.
class hestrelPageGroup_t : public QObject {
    Q_OBJECT
public:
    explicit hestrelPageGroup_t(QObject* parent = nullptr);
    ~hestrelPageGroup_t() override;

    // Takes the page (it becomes a child of the group) and returns the action
    // that shows it; the action's text is the page's title.
    QAction* addPage(hestrelPage_t* page);
    const QList<hestrelPage_t*>& pages() const;
    QAction* actionForTitle(const QString& title) const;

    void saveSettings(lxconfig::config_t& cfg);
    void loadSettings(lxconfig::config_t& cfg);
    void useDefaults();
    // Deletes every page and its action (which leaves the menus holding it).
    void removeAllPages();

public slots:
    void closeAll();
    void hideAll();

signals:
    void clockTimeout();
    void configurationModified();
    void hideAllSubWindows();

private:
    struct private_t;
    private_t* d;
};

}
