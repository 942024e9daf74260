#pragma once
// A vessel's latest live values, each with the data time it was written at,
// indexed by dataStoreId_t. Positions travel as the meta-types
// "lxgeodesy::coordLL_t" and "lxgeodesy::coordXY_t".

#include <hestrel-overhead1/coordMetaTypes.h>
#include <hestrel-overhead1/dataStoreId.h>

#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordXY.h>

#include <QObject>
#include <QVariant>

namespace hestrel::overhead {

class dataStore_t : public QObject {
    Q_OBJECT
public:
    explicit dataStore_t(QObject* parent = nullptr);
    ~dataStore_t() override;

    // For a key within the store: its time and value, true when the value is
    // valid. Beyond the store: time -1, an invalid value, false. A slot made
    // by growth and never written reads false with time unset (the largest double).
    bool getValue(unsigned key_, double& timestamp_, QVariant& value_) const;

    // A position from a value; both components unset when it holds none.
    static lxgeodesy::coordLL_t toCoordLL(const QVariant& value);
    static lxgeodesy::coordXY_t toCoordXY(const QVariant& value);

public slots:
    // Grows the store to key_ + 1 when needed; emits valueChanged every time.
    void setValue(unsigned key_, double timestamp_, const QVariant& value_);

signals:
    void valueChanged(unsigned key_, double timestamp_, const QVariant& value_);

private:
    struct private_t;
    private_t* d;
};

}
