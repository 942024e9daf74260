// The device store and the menu manager.
#include <gtest/gtest.h>

#include <hestrel1/device.h>
#include <hestrel1/deviceStore.h>
#include <hestrel1/menuManager.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

TEST(DeviceStore, ClosesOnlyWhenEveryDeviceMay) {
    // The store is one instance for the whole process, so the test must leave it empty at the end,
    // which closeAllDevices does.
    auto& store = hestrel::deviceStore_t::instance();
    auto* a = new hestrel::device_t(nullptr, "Rovan");
    auto* b = new hestrel::device_t(nullptr, "TSS");
    a->setPortId(4);
    store.addDevice(a);
    store.addDevice(b);
    // Adding the same device again keeps a single entry, so the count stays 2.
    store.addDevice(a);   // once only
    EXPECT_EQ(store.devices().size(), 2);
    EXPECT_EQ(store.deviceForPortId(4), a);
    EXPECT_EQ(store.nextPortId(), 5);

    // One blocked device is enough to refuse closing them all.
    b->setCloseBlocked(true);
    EXPECT_FALSE(store.canCloseAllDevices());
    b->setCloseBlocked(false);
    EXPECT_TRUE(store.canCloseAllDevices());

    delete b;   // a destroyed device leaves the store
    EXPECT_EQ(store.devices(), QList<hestrel::device_t*>({a}));
    store.closeAllDevices();
    EXPECT_TRUE(store.devices().isEmpty());
}

// An insert goes before the anchor found by text or by action and returns true; with no such
// anchor the action is appended and false returned, so "Odd" ends up last.
TEST(MenuManager, InsertsBeforeNamedEntriesAndAppendsWhenMissing) {
    QMenuBar bar;
    hestrel::menuManager_t m(&bar);
    QAction save("&Save", &bar), exit("Exit", &bar), imp("Import", &bar), exp("Export", &bar), odd("Odd", &bar);
    m.addMenuAction("File", &save);
    m.addMenuAction("File", &exit);
    EXPECT_TRUE(m.insertMenuAction("File", "Exit", &imp));        // by text
    EXPECT_TRUE(m.insertMenuAction("File", &exit, &exp));         // by action
    // The separator lands before "&Save", matched as "Save", which makes it the menu's first
    // entry.
    EXPECT_TRUE(m.insertMenuSeparator("File", "Save"));           // '&' is ignored
    EXPECT_FALSE(m.insertMenuAction("File", "Missing", &odd));    // appended
    EXPECT_EQ(m.entryTexts("File"), QStringList({"-", "Save", "Import", "Export", "Exit", "Odd"}));

    // The sub-menu's parent "View" is created on demand, so the bar then holds two menus.
    QMenu* sub = m.addSubMenu("View", "Geodetics");
    EXPECT_EQ(m.menu("Geodetics"), sub);
    EXPECT_EQ(m.entryTexts("View"), QStringList({"Geodetics"}));
    EXPECT_EQ(bar.actions().size(), 2);   // File and View
}

}
