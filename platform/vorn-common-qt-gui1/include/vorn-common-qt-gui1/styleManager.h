#pragma once

#include <QObject>
#include <QSet>
#include <QString>

namespace vorn_common_qt_gui {

// Style sheets looked up by a set of tags (for example {day mode, good}).
class styleManager_t : public QObject {
    Q_OBJECT
public:
    static styleManager_t& get();

    void setSheet(const QSet<QString>& tags, const QString& sheet);
    // The sheet registered for exactly these tags, or an empty text.
    QString sheet(const QSet<QString>& tags) const;

signals:
    void sheetChanged();

private:
    styleManager_t();
    ~styleManager_t() override;
    struct private_t;
    private_t* d;
};

}
