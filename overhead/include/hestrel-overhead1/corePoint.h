#pragma once
// Base of the survey points and objects: a name, one position in its raw,
// display and projected forms, a colour, a type, visibility, the current-point
// mark and the two NoGo flags.

#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordXY.h>

#include <QColor>
#include <QObject>
#include <QString>

namespace hestrel::overhead {

class corePoint_t : public QObject {
    Q_OBJECT
public:
    corePoint_t();
    corePoint_t(const corePoint_t& other);
    corePoint_t& operator=(const corePoint_t& other);
    ~corePoint_t() override;

    // Same name and same kind; positions, colour and type do not count.
    bool operator==(const corePoint_t& other) const;

    virtual const lxgeodesy::coordLL_t& refPosition() const;
    virtual const lxgeodesy::coordLL_t& displayRefPosition() const;
    virtual const lxgeodesy::coordXY_t& projectedRefPosition() const;
    virtual void setType(unsigned type);

    const lxgeodesy::coordLL_t& position() const;
    const lxgeodesy::coordLL_t& displayPosition() const;
    const lxgeodesy::coordXY_t& projectedPosition() const;
    // Raw datum; ignored outside [-pi/2, pi/2] x [-pi, pi].
    void setPosition(const lxgeodesy::coordLL_t& position);

    const QString& name() const;
    void setName(const QString& name);
    bool isPoint() const;
    void setIsPoint(bool isPoint);
    const QColor& color() const;
    void setColor(const QColor& color);
    unsigned type() const;
    bool isVisible() const;
    // Ignored while this is the current point: the current point stays visible.
    void setVisible(bool visible);
    bool currentPoint() const;
    void setCurrentPoint(bool current);
    bool noGoWarnActive() const;
    void setNoGoWarnActive(bool active);
    bool noGoAlertActive() const;
    void setNoGoAlertActive(bool active);

    // Whether anything hears when this point is deleted (the current point's
    // followers, a bearing line): such a point is never left to be deleted later.
    bool isFollowed() const;

    static bool isValidPosition(const lxgeodesy::coordLL_t& position);

protected slots:
    // Display and projected positions from the raw one.
    virtual void projectPosition();

signals:
    void detailsChanged();
    void currentPointChanged(bool current);
    void noGoActiveStatusChanged();

private:
    struct private_t;
    private_t* d;
};

}
