#pragma once

#include <lxgeodesy1/coordLL.h>

#include <QObject>
#include <QString>

namespace hestrel::fixes {

enum fixType_t : unsigned { fixTypeEvent = 0, fixTypeManual = 1 };

// One recorded fix: a position (raw datum, radians) with its time, kind,
// height and description.
class fix_t : public QObject {
    Q_OBJECT
public:
    fix_t(unsigned id, double time, fixType_t type, const lxgeodesy::coordLL_t& rawPosition, double height,
          const QString& description, QObject* parent = nullptr);
    ~fix_t() override;

    unsigned id() const;
    double time() const;   // data time, UTC seconds since 1970
    fixType_t type() const;
    const lxgeodesy::coordLL_t& rawPosition() const;
    double height() const;   // metres
    const QString& description() const;

private:
    unsigned id_;
    double time_;
    fixType_t type_;
    lxgeodesy::coordLL_t raw_;
    double height_;
    QString description_;
};

}
