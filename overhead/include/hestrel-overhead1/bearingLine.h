#pragma once
// bearingLine_t: the range (metres) and bearing (radians, grid) from one
// offset of a vessel to one survey point or object, kept up to date while
// either moves.
//
// The line watches both ends and keeps their names: when an end is deleted
// the line drops the pointer, keeps the name and falls to range and bearing 0
// until its owner binds an end of that name again. Neither end is owned. GUI
// thread only.

#include <QObject>
#include <QString>

namespace hestrel::overhead {

class corePoint_t;
class offset_t;

class bearingLine_t : public QObject {
    Q_OBJECT
public:
    bearingLine_t();
    bearingLine_t(const bearingLine_t& other);
    bearingLine_t& operator=(const bearingLine_t& other);
    ~bearingLine_t() override;
    // Same ends: the same names, and the same objects where both are bound.
    bool operator==(const bearingLine_t& other) const;

    unsigned id() const;
    void setId(unsigned id);
    corePoint_t* point() const;
    offset_t* offset() const;
    // The names of the ends, also while an end is missing.
    const QString& pointName() const;
    const QString& offsetName() const;
    // Binds an end (null unbinds it and forgets its name) and recomputes.
    void setPoint(corePoint_t* point);
    void setOffset(offset_t* offset);
    // An end known by name only, to be bound when it exists.
    void setPointName(const QString& name);
    void setOffsetName(const QString& name);
    double range() const;
    double bearing() const;
    bool visible() const;
    void setVisible(bool visible);
    bool textVisible() const;
    void setTextVisible(bool visible);

public slots:
    // Range and bearing on the display grid; 0 and no signal without both ends
    // or when the inverse fails.
    void calculateRangeBearing();

signals:
    void detailsChanged();
    void positionChanged();

private slots:
    void noticeCorePointDeleted();
    void noticeOffsetDeleted();
    void noticePointDetails();
    void noticeOffsetDetails();

private:
    void copyFrom(const bearingLine_t& other);
    struct private_t;
    private_t* d;
};

}
