#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

namespace hestrel {

// The menus of a main window, addressed by title. Entries can be inserted
// before an existing entry named by its text (mnemonic '&' ignored) or given
// as an action; a named entry that is missing puts the new one at the end.
class menuManager_t : public QObject {
    Q_OBJECT
public:
    explicit menuManager_t(QMenuBar* menuBar, QObject* parent = nullptr);
    ~menuManager_t() override;

    QMenuBar* menuBar() const;
    // The menu of that title, made (at the end of the bar) when missing.
    QMenu* addMenu(const QString& title);
    // The menu or sub-menu of that title, or null.
    QMenu* menu(const QString& title) const;
    // A sub-menu appended to the menu; it is addressed by its own title too.
    QMenu* addSubMenu(const QString& menuTitle, const QString& subTitle);

    void addMenuAction(const QString& menuTitle, QAction* action);
    void addMenuSeparator(const QString& menuTitle);
    // False when the named entry is missing (the action is appended then).
    bool insertMenuAction(const QString& menuTitle, const QString& beforeText, QAction* action);
    bool insertMenuAction(const QString& menuTitle, QAction* before, QAction* action);
    bool insertMenuSeparator(const QString& menuTitle, const QString& beforeText);
    bool insertMenuSeparator(const QString& menuTitle, QAction* before);

    // The entry of the menu whose text matches, or null.
    QAction* findAction(const QString& menuTitle, const QString& text) const;
    // The entries of a menu as texts; a separator is "-", a sub-menu its title.
    QStringList entryTexts(const QString& menuTitle) const;

private:
    struct private_t;
    private_t* d;
};

}
