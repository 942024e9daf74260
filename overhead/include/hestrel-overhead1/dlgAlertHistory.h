#pragma once
// The overhead page "Alert History": the alert and status messages received
// since start, each with its time and level, sortable by any column. It keeps
// only messages at or above the minimum alert level and at most 1000 of them:
// the 1001st drops the 250 oldest. Times are data times (UTC seconds) shown
// with the GUI's time offset. The list is not saved; its columns are. GUI
// thread only.

#include <hestrel-overhead1/overheadDialog.h>

#include <QTreeWidgetItem>

namespace hestrel::overhead {

class dlgAlertHistory_t : public overheadDialog_t {
    Q_OBJECT
public:
    static constexpr int MAX_ALERTS = 1000;
    static constexpr int PURGE_COUNT = 250;

    class item_t : public QTreeWidgetItem {
    public:
        item_t(double timestamp, unsigned level, const QString& message, quint64 sequence);
        bool operator<(const QTreeWidgetItem& other) const override;

        double timestamp;
        unsigned level;
        QString message;
        quint64 sequence;   // arrival order, for messages of the same time
    };

    dlgAlertHistory_t(hestrel::context_t* context, QWidget* parent);
    ~dlgAlertHistory_t() override;

    void saveSettings(lxconfig::config_t& cfg, int index) override;
    void loadSettings(lxconfig::config_t& cfg, int index) override;

public slots:
    void addAlert(const QString& message, unsigned alertLevel);
    void updateMinimumAlertLevel();

private:
    void purgeAlerts();
    void dropOldest(int count);
    struct private_t;
    private_t* d;
};

}
