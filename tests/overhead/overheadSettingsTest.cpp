// The overhead settings: refused values, signal and message order, the current
// point and the settings lock with its expiry.
#include "scriptedPrompts.h"

#include <hestrel-overhead1/corePoint.h>
#include <hestrel-overhead1/lockPassword.h>
#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointManager.h>

#include <lxconfig4/config.h>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTimer>

#include <cmath>
#include <functional>

using namespace hestrel::overhead;

// The delivered lock password is "admin"; its record in overhead.cnf was made with
//   python3 -c "import hashlib,base64; print(base64.b64encode(hashlib.pbkdf2_hmac('sha256', b'admin',
//     bytes.fromhex('6b1f3c9a52e04d7e8a11c2f07d3b9e45'), 10000, 32)).decode())"
const QString deliveredPassword = QStringLiteral("admin");

// Resets the settings singleton before and after every test; expiryTimer takes the first QTimer
// child of the settings object, which the lock test treats as the expiry timer.
class OverheadSettings : public ::testing::Test {
protected:
    void SetUp() override { settings().useDefaults(); }
    void TearDown() override { settings().useDefaults(); }
    static overheadSettings_t& settings() { return overheadSettings_t::instance(); }
    static QTimer* expiryTimer() { return settings().findChild<QTimer*>(); }
};

// apply runs one or more setter calls; messages are the newAlertMessage texts expected, in order.
struct setterCase {
    const char* name;
    std::function<void()> apply;
    int signalCount;   // of the setter's own signal
    QStringList messages;
};

TEST_F(OverheadSettings, SettersRefuseOrAnnounce) {
    const double twoPi = 2.0 * M_PI;
    // Levels 0 and 11 are refused, 10 is taken and the default 8 set again says nothing; angles
    // from 0 to 2π inclusive are taken, the bound printed to six significant digits as 6.28319,
    // while the next double above it or a hair below 0 is refused. Unlike the level, the same
    // angle set twice is announced and signalled twice.
    const setterCase cases[] = {
        {"level 0", [] { settings().setMinimumAlertLevel(0); }, 0, {}},
        {"level 11", [] { settings().setMinimumAlertLevel(11); }, 0, {}},
        {"level 8 unchanged", [] { settings().setMinimumAlertLevel(8); }, 0, {}},
        {"level 10", [] { settings().setMinimumAlertLevel(10); }, 1, {"Setting Minimum Alert Level to 10"}},
        {"angle 2 pi", [=] { settings().setMapRotationAngle(twoPi); }, 1, {"Setting Map Rotation Angle to 6.28319"}},
        {"angle above 2 pi", [=] { settings().setMapRotationAngle(std::nextafter(twoPi, 7.0)); }, 0, {}},
        {"angle below 0", [] { settings().setMapRotationAngle(-1e-9); }, 0, {}},
        {"same angle twice", [] { settings().setMapRotationAngle(0.5); settings().setMapRotationAngle(0.5); }, 2,
         {"Setting Map Rotation Angle to 0.5", "Setting Map Rotation Angle to 0.5"}},
        {"live off", [] { settings().setLiveMode(false); }, 1, {"Disabling Live Mode"}},
        {"grid lines off", [] { settings().setShowGridlines(false); }, 1, {"Hiding Grid Lines"}},
        {"tracking centre", [] { settings().setVesselTrackingMode(vesselTrackingCenter); }, 1,
         {"Setting Vessel Tracking Mode to Center"}},
    };
    // Parallel to cases by index: a case added there needs its signal here at the same place, or
    // the spy watches the wrong signal.
    const char* signalFor[] = {SIGNAL(minimumAlertLevelChanged(unsigned)), SIGNAL(minimumAlertLevelChanged(unsigned)),
                               SIGNAL(minimumAlertLevelChanged(unsigned)), SIGNAL(minimumAlertLevelChanged(unsigned)),
                               SIGNAL(mapRotationAngleChanged(double)),    SIGNAL(mapRotationAngleChanged(double)),
                               SIGNAL(mapRotationAngleChanged(double)),    SIGNAL(mapRotationAngleChanged(double)),
                               SIGNAL(liveModeChanged(bool)),              SIGNAL(showGridlinesChanged(bool)),
                               SIGNAL(vesselTrackingModeChanged(hestrel::overhead::vesselTrackingMode_t))};
    int i = 0;
    for (const auto& c : cases) {
        // Each case starts from the defaults, which the "level 8 unchanged" case relies on.
        settings().useDefaults();
        QSignalSpy own(&settings(), signalFor[i++]);
        QSignalSpy messages(&settings(), &overheadSettings_t::newAlertMessage);
        c.apply();
        EXPECT_EQ(own.count(), c.signalCount) << c.name;
        QStringList texts;
        for (const auto& m : messages)
            texts << m.at(0).toString();
        EXPECT_EQ(texts, c.messages) << c.name;
    }
    // The default level is 8, the value the unchanged case sets.
    EXPECT_EQ(settings().minimumAlertLevel(), 8u);
}

// Leaving a user-defined mode puts the angle back to 0, and that angle message and signal come
// before the mode's own message, which is sent at level 1.
TEST_F(OverheadSettings, ModeChangeResetsAngleBeforeItsOwnMessage) {
    settings().setMapRotationMode(rotationUserDefinedTrue);
    settings().setMapRotationAngle(1.0);
    QSignalSpy messages(&settings(), &overheadSettings_t::newAlertMessage);
    QSignalSpy angle(&settings(), &overheadSettings_t::mapRotationAngleChanged);
    settings().setMapRotationMode(rotationHeadingUp);
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages[0].at(0).toString(), "Setting Map Rotation Angle to 0");
    EXPECT_EQ(messages[1].at(0).toString(), "Setting Map Rotation Mode to Heading Up");
    EXPECT_EQ(messages[1].at(1).toUInt(), 1u);
    EXPECT_EQ(angle.count(), 1);
    EXPECT_EQ(settings().mapRotationAngle(), 0.0);
}

// A point made current is marked and forced visible; setting the same point again emits nothing;
// replacing it unmarks the old one; deleting a point no longer current changes nothing, while
// deleting the current one clears it to nullptr with a third newCurrentPoint.
TEST_F(OverheadSettings, CurrentPointReplaceAndDestroy) {
    auto* first = new corePoint_t;
    auto* second = new corePoint_t;
    first->setVisible(false);
    QSignalSpy changed(&settings(), &overheadSettings_t::newCurrentPoint);
    settings().setCurrentPoint(first);
    EXPECT_TRUE(first->currentPoint());
    EXPECT_TRUE(first->isVisible());
    settings().setCurrentPoint(first);   // the same: nothing
    EXPECT_EQ(changed.count(), 1);
    settings().setCurrentPoint(second);
    EXPECT_FALSE(first->currentPoint());
    EXPECT_TRUE(second->currentPoint());
    delete first;   // no longer current: no effect
    EXPECT_EQ(settings().currentPoint(), second);
    EXPECT_EQ(changed.count(), 2);
    delete second;
    EXPECT_EQ(settings().currentPoint(), nullptr);
    EXPECT_EQ(changed.count(), 3);
}

// The bool picks where a name is looked up: true the points, false the objects. A name not found,
// or an empty one, leaves the current point as it was; determineNewCurrentPoint takes the first
// point when there is one, else the first object, and emptying both managers leaves nullptr.
TEST_F(OverheadSettings, CurrentPointByNameAndTheFirstOfTheProject) {
    pointManager_t& points = pointManager_t::instance();
    objectManager_t& objects = objectManager_t::instance();
    points.clearPoints();
    objects.clearObjects();
    object_t pipe;
    pipe.setName("Pipe");
    ASSERT_TRUE(objects.addObject(pipe));
    settings().determineNewCurrentPoint();   // no points: the first object
    EXPECT_EQ(settings().currentPoint(), objects.firstObject());
    for (const char* name : {"P1", "P2"}) {
        point_t p;
        p.setName(name);
        ASSERT_TRUE(points.addPoint(p));
    }
    settings().setCurrentPoint("P2", true);
    EXPECT_EQ(settings().currentPoint(), points.pointForName("P2"));
    settings().setCurrentPoint("Pipe", true);   // no point of that name
    settings().setCurrentPoint("", false);
    EXPECT_EQ(settings().currentPoint(), points.pointForName("P2"));
    settings().setCurrentPoint("Pipe", false);
    EXPECT_EQ(settings().currentPoint(), objects.firstObject());
    settings().determineNewCurrentPoint();
    EXPECT_EQ(settings().currentPoint(), points.firstPoint());
    points.clearPoints();
    objects.clearObjects();
    EXPECT_EQ(settings().currentPoint(), nullptr);
}

// useDefaults drops the current point and its mark without a newCurrentPoint signal, and the later
// setVisible(false) must then take effect.
TEST_F(OverheadSettings, UseDefaultsClearsTheMarkOfTheCurrentPoint) {
    corePoint_t point;
    settings().setCurrentPoint(&point);
    QSignalSpy changed(&settings(), &overheadSettings_t::newCurrentPoint);
    settings().useDefaults();
    EXPECT_EQ(settings().currentPoint(), nullptr);
    EXPECT_FALSE(point.currentPoint());
    EXPECT_EQ(changed.count(), 0);
    point.setVisible(false);   // no longer held visible
    EXPECT_FALSE(point.isVisible());
}

// With protection off any entry passes. Turning it on withdraws authorization; the correct,
// case-sensitive password grants it and starts the 300000 ms timer, whose timeout withdraws it
// again, as does any wrong entry while authorized. useDefaults turns protection off, which counts
// as authorized.
TEST_F(OverheadSettings, LockAuthorisesUntilTheTimerOrAWrongEntry) {
    EXPECT_TRUE(settings().checkPassword(QStringLiteral("anything")));   // protection off
    settings().setPasswordEnabled(true);
    EXPECT_FALSE(settings().isAuthorized());
    QTimer* timer = expiryTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 300000);
    EXPECT_FALSE(settings().checkPassword(deliveredPassword.toUpper()));
    EXPECT_TRUE(settings().checkPassword(deliveredPassword));
    EXPECT_TRUE(settings().isAuthorized());
    EXPECT_TRUE(timer->isActive());
    QMetaObject::invokeMethod(timer, "timeout");   // 300 s later
    EXPECT_FALSE(settings().isAuthorized());
    EXPECT_TRUE(settings().checkPassword(deliveredPassword));
    EXPECT_FALSE(settings().checkPassword(QStringLiteral("admin ")));   // a wrong entry ends it
    EXPECT_FALSE(settings().isAuthorized());
    settings().useDefaults();
    EXPECT_FALSE(settings().passwordEnabled());
    EXPECT_TRUE(settings().isAuthorized());
}

// valid is what read should return for the record; matches is whether password then matches the
// lock.
struct recordCase {
    const char* record;
    const char* password;
    bool valid;
    bool matches;
};

// The first record: python3 -c "import hashlib,base64; print(base64.b64encode(hashlib.pbkdf2_hmac('sha256',
//   'Käse1'.encode(), bytes.fromhex('00112233445566778899aabbccddeeff'), 1000, 32)).decode())"
TEST(LockPassword, RecordsAreCheckedAgainstTheirDigest) {
    // A record is four $-separated fields, scheme, iteration count, base64 salt and base64 digest,
    // as the Python line above builds them. The same record with an ASCII "a" for "ä", or with 999
    // iterations, reads but does not match; a bare word, another scheme, 0 iterations or a cut-off
    // digest is refused.
    const recordCase cases[] = {
        {"pbkdf2-sha256$1000$ABEiM0RVZneImaq7zN3u/w==$jBfUCx6p8i/9sNF8lCmZ9LcJMFifdG/YPNZYiZdHbWk=", "Käse1", true, true},
        {"pbkdf2-sha256$1000$ABEiM0RVZneImaq7zN3u/w==$jBfUCx6p8i/9sNF8lCmZ9LcJMFifdG/YPNZYiZdHbWk=", "Kase1", true, false},
        {"pbkdf2-sha256$999$ABEiM0RVZneImaq7zN3u/w==$jBfUCx6p8i/9sNF8lCmZ9LcJMFifdG/YPNZYiZdHbWk=", "Käse1", true, false},
        {"admin", "x", false, false},
        {"sha1$1000$ABEiM0RVZneImaq7zN3u/w==$jBfUCx6p8i/9sNF8lCmZ9LcJMFifdG/YPNZYiZdHbWk=", "Käse1", false, false},
        {"pbkdf2-sha256$0$ABEiM0RVZneImaq7zN3u/w==$jBfUCx6p8i/9sNF8lCmZ9LcJMFifdG/YPNZYiZdHbWk=", "Käse1", false, false},
        {"pbkdf2-sha256$1000$ABEiM0RVZneImaq7zN3u/w==$jBfUCx6p8i/9sNF8", "Käse1", false, false},
    };
    for (const auto& c : cases) {
        lockPassword_t lock;
        lxconfig::config_t cfg;
        cfg.setValue("overhead_lock_password", c.record);
        EXPECT_EQ(lock.read(cfg), c.valid) << c.record;
        EXPECT_EQ(lock.matches(QString::fromUtf8(c.password)), c.matches) << c.record;
        if (!c.valid) {   // a refused record leaves the delivered one
            EXPECT_TRUE(lock.matches(deliveredPassword));
        }
    }
    EXPECT_TRUE(lockPassword_t::installationDefault().matches(deliveredPassword));
    lockPassword_t made;
    // A record built from 16 'x' bytes of salt and 50 iterations reads back and matches its own
    // password only, not a prefix of it.
    ASSERT_TRUE(made.setRecord(lockPassword_t::makeRecord("s3cr3", QByteArray(16, 'x'), 50)));
    EXPECT_TRUE(made.matches("s3cr3"));
    EXPECT_FALSE(made.matches("s3cr"));
}

// A compare that looked at one digest byte, or kept only the last byte's
// difference, would take these. Found by searching "wrong<n>" against the first
// record above:
//   python3 -c "import hashlib; s=bytes.fromhex('00112233445566778899aabbccddeeff');
//     print([hashlib.pbkdf2_hmac('sha256', b'wrong%d' % n, s, 1000, 32).hex() for n in (41, 196)])"
// gives digests starting 8c... (as the record's) and ending ...69 (as the record's).
TEST(LockPassword, WrongPasswordsSharingADigestEndAreRefused) {
    lockPassword_t lock;
    ASSERT_TRUE(lock.setRecord("pbkdf2-sha256$1000$ABEiM0RVZneImaq7zN3u/w==$jBfUCx6p8i/9sNF8lCmZ9LcJMFifdG/YPNZYiZdHbWk="));
    ASSERT_TRUE(lock.matches(QString::fromUtf8("Käse1")));
    // Both names are plain ASCII, so fromLatin1 gives the same text the digest search used.
    for (const char* wrong : {"wrong41", "wrong196"})
        EXPECT_FALSE(lock.matches(QString::fromLatin1(wrong))) << wrong;
}
