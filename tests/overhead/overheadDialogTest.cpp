// The page base and page group: Esc, point requests through the group, the
// password gate.
#include "scriptedPrompts.h"

#include <hestrel-overhead1/overheadDialog.h>
#include <hestrel-overhead1/overheadPageGroup.h>
#include <hestrel-overhead1/overheadSettings.h>

#include <hestrel1/context.h>
#include <hestrel1/mainWindowDialog.h>
#include <vorn-common-qt-gui1/hestrelPage.h>

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QSignalSpy>

using namespace hestrel::overhead;

namespace {
// Exposes the protected checkPassword and counts, in used, only the map points that answer a
// request this page made itself; asked marks that open request.
class page_t : public overheadDialog_t {
public:
    using overheadDialog_t::checkPassword;
    using overheadDialog_t::overheadDialog_t;
    bool asked = false;
    int used = 0;
    void requestPoint() {
        asked = true;
        emit setPointRequest();
    }
    // Clears asked before passing the point on, so each request counts at most one point: when
    // pages[1] asks and one point reaches both pages, pages[1]->used becomes 1 and pages[0]->used
    // stays 0.
    void receiveMapPoint(const lxgeodesy::coordXY_t& p) override {
        if (asked)
            ++used;
        asked = false;
        overheadDialog_t::receiveMapPoint(p);
    }
};

// A page of the main window that is not an overhead page, with the two relayed signals.
class plainPage_t : public hestrel::mainWindowDialog_t {
    Q_OBJECT
public:
    using hestrel::mainWindowDialog_t::mainWindowDialog_t;
    // Emits each relayed signal once, the message at level 3, so each of the group's spies should
    // see exactly one.
    void send() {
        emit newAlertMessage(QStringLiteral("plain"), 3);
        emit setMapCenter(lxgeodesy::coordLL_t(0.1, 0.2));
    }
signals:
    void newAlertMessage(const QString& message, unsigned level);
    void setMapCenter(const lxgeodesy::coordLL_t& center);
};

// Returns whether the page accepted Esc: the escape test expects true while a point request is
// open (the request is cancelled) and false once none is (the page hides).
bool pressEscape(QWidget* w) {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &esc);
    return esc.isAccepted();
}
}

class OverheadPages : public ::testing::Test {
protected:
    // Two overhead pages, both children of parent and each wrapped in a hestrelPage_t before
    // joining the group; the settings singleton is reset so no password state comes in from
    // another test.
    void SetUp() override {
        context = new hestrel::context_t(4, "resource/Dravel", "10.4.0", false, "resource/LXgeodesy");
        context->stopClock();
        parent = new QWidget;
        for (auto*& p : pages) {
            p = new page_t(context, parent);
            group.addPage(new vorn_common_qt_gui::hestrelPage_t(QStringLiteral("page"), p));
        }
        overheadSettings_t::instance().useDefaults();
    }
    void TearDown() override {
        overheadSettings_t::instance().useDefaults();
        // Deleting parent deletes both pages, before the context they were built with.
        delete parent;
        delete context;
    }
    hestrel::context_t* context = nullptr;
    QWidget* parent = nullptr;
    overheadPageGroup_t group;
    page_t* pages[2] = {};
};

TEST_F(OverheadPages, PointRequestTurnsEveryPageTransparentUntilTheClick) {
    EXPECT_TRUE(pages[0]->windowFlags().testFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint));
    QSignalSpy relayed(&group, &overheadPageGroup_t::setPointRequest);
    pages[1]->requestPoint();
    EXPECT_EQ(relayed.count(), 1);
    EXPECT_EQ(pages[0]->windowOpacity(), 0.0);
    EXPECT_EQ(pages[1]->windowOpacity(), 0.0);
    // Stands in for the map click that answers the request; it must reach every page to bring back
    // full opacity.
    emit group.pointRequestPos(lxgeodesy::coordXY_t(1.0, 2.0));
    EXPECT_EQ(pages[0]->windowOpacity(), 1.0);
    EXPECT_EQ(pages[1]->windowOpacity(), 1.0);
    EXPECT_EQ(pages[0]->used, 0);
    EXPECT_EQ(pages[1]->used, 1);
}

TEST_F(OverheadPages, EscapeCancelsARequestThenHides) {
    pages[0]->show();
    pages[1]->requestPoint();
    QSignalSpy cancelled(&group, &overheadPageGroup_t::cancelPointRequest);
    EXPECT_TRUE(pressEscape(pages[0]));
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(pages[1]->windowOpacity(), 1.0);
    EXPECT_TRUE(pages[0]->isVisible());
    EXPECT_FALSE(pressEscape(pages[0]));
    EXPECT_FALSE(pages[0]->isVisible());
}

TEST_F(OverheadPages, PlainPageRelaysMessagesOnly) {
    auto* plain = new plainPage_t(context, parent);
    group.addPage(new vorn_common_qt_gui::hestrelPage_t(QStringLiteral("plain"), plain));
    QSignalSpy messages(&group, &overheadPageGroup_t::newAlertMessage);
    QSignalSpy centres(&group, &overheadPageGroup_t::setMapCenter);
    plain->send();
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(centres.count(), 1);
    // The plain page is not an overhead page, so the group's point request leaves its opacity at
    // 1.
    emit group.setPointRequest();
    EXPECT_EQ(plain->windowOpacity(), 1.0);
}

// entries are the scripted password answers in order, std::nullopt standing for Cancel; prompts is
// how many entry boxes should open.
struct gateCase {
    const char* name;
    bool protection;
    std::deque<std::optional<QString>> entries;
    bool result;
    int prompts;
};

TEST_F(OverheadPages, PasswordGate) {
    // The last case shows the entry is case-sensitive and may be retried: "x", "Admin" and the
    // empty string are refused, the fourth entry "admin" passes, four prompts in all.
    const gateCase cases[] = {
        {"protection off", false, {}, true, 0},
        {"cancel at once", true, {std::nullopt}, false, 1},
        {"wrong then cancel", true, {"x", std::nullopt}, false, 2},
        {"three wrong then right", true, {"x", "Admin", "", "admin"}, true, 4},
    };
    for (const auto& c : cases) {
        // Reset per case so an authorization gained by one case does not skip the prompts of the
        // next.
        overheadSettings_t::instance().useDefaults();
        overheadSettings_t::instance().setPasswordEnabled(c.protection);
        scriptedPrompts_t prompts;
        prompts.passwords = c.entries;
        EXPECT_EQ(pages[0]->checkPassword(), c.result) << c.name;
        EXPECT_EQ(prompts.passwordPrompts, c.prompts) << c.name;
        EXPECT_EQ(overheadSettings_t::instance().isAuthorized(), c.result) << c.name;
    }
    // Authorised: no further prompt.
    scriptedPrompts_t prompts;
    // The last case left the shared settings authorized, so another page passes without any
    // prompt.
    EXPECT_TRUE(pages[1]->checkPassword());
    EXPECT_EQ(prompts.passwordPrompts, 0);
}

#include "overheadDialogTest.moc"
