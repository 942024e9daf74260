#pragma once

#include <QObject>
#include <QString>

namespace hestrel {

// Opens the help page of a name from the installed help folder.
class helpManager_t : public QObject {
    Q_OBJECT
public:
    static helpManager_t& instance();

    // The file that would show for the page (it may not exist).
    QString helpFile(const QString& page) const;
    // False when the page is not installed; the operator is told so.
    bool showHelp(const QString& page);

signals:
    void helpShown(const QString& page);

private:
    helpManager_t();
};

}
