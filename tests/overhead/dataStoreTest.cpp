// A vessel's data store: growth, reading beyond it, signals and positions.
#include <hestrel-overhead1/dataStore.h>

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace hestrel::overhead;

// A failed read still overwrites both outputs: the time with -1 and the value with an invalid
// QVariant.
TEST(DataStore, GrowthAndReads) {
    dataStore_t s;
    double t = 5;
    QVariant v = 1.0;
    EXPECT_FALSE(s.getValue(rawDatumPosition, t, v));
    EXPECT_EQ(t, -1);
    EXPECT_FALSE(v.isValid());

    // Writing one slot grows the store up to that slot.
    s.setValue(rangeToPoint, 100.5, 2500.0);
    EXPECT_FALSE(s.getValue(projectedOffsetPosition, t, v));   // made by growth, never written
    EXPECT_FALSE(v.isValid());
    EXPECT_EQ(t, lxgeodesy::unsetValue);                       // a defined time: unset
    // A slot beyond the grown range reads like an empty store.
    EXPECT_FALSE(s.getValue(bearingToPoint, t, v));
    EXPECT_EQ(t, -1);
    ASSERT_TRUE(s.getValue(rangeToPoint, t, v));
    EXPECT_EQ(t, 100.5);
    EXPECT_EQ(v.toDouble(), 2500.0);
}

TEST(DataStore, EverySetSignalsAndUnsetPositionsReadAsValues) {
    dataStore_t s;
    QSignalSpy changed(&s, &dataStore_t::valueChanged);
    s.setValue(heading, 1, 0.5);
    // An identical second write still emits valueChanged.
    s.setValue(heading, 1, 0.5);
    ASSERT_EQ(changed.count(), 2);
    // The signal's first argument is the slot index.
    EXPECT_EQ(changed[1][0].toUInt(), unsigned(heading));

    // An unset position still counts as stored, and the read succeeds.
    s.setValue(rawDatumPosition, 2, QVariant::fromValue(lxgeodesy::coordLL_t()));
    double t = 0;
    QVariant v;
    ASSERT_TRUE(s.getValue(rawDatumPosition, t, v));
    EXPECT_EQ(QString::fromLatin1(v.typeName()), QStringLiteral("lxgeodesy::coordLL_t"));
    EXPECT_FALSE(dataStore_t::toCoordLL(v).isSet());

    s.setValue(projectedDatumPosition, 2, QVariant::fromValue(lxgeodesy::coordXY_t(10, 20)));
    ASSERT_TRUE(s.getValue(projectedDatumPosition, t, v));
    EXPECT_EQ(dataStore_t::toCoordXY(v), lxgeodesy::coordXY_t(10, 20));
    EXPECT_FALSE(dataStore_t::toCoordLL(v).isSet());   // asked for the wrong kind: unset
    // A plain double converts to an unset coordXY_t.
    EXPECT_FALSE(dataStore_t::toCoordXY(QVariant(3.0)).isSet());
}
