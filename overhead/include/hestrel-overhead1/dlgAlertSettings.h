#pragma once
// The overhead page "Alert Settings": one row per alert with a working copy
// of it, edited in the "Alert Details" window. Apply asks the settings lock,
// checks that the White, Yellow and Red thresholds rise (distances and
// heading deviations alike, enabled or not) and hands all nine alerts to the
// alert manager. Any rebuild of the rows (Reset, a change in the manager or of
// the distance unit) drops unapplied edits. GUI thread only.

#include <hestrel-overhead1/alert.h>
#include <hestrel-overhead1/overheadDialog.h>

#include <QTreeWidgetItem>

namespace hestrel::overhead {

class dlgAlertSettingDetails_t;

class dlgAlertSettings_t : public overheadDialog_t {
    Q_OBJECT
public:
    class item_t : public QTreeWidgetItem {
    public:
        explicit item_t(const alert_t& alert);
        bool operator<(const QTreeWidgetItem& other) const override;
        // Shows the alert's values in the columns.
        void updateTexts();

        alert_t alert;
    };

    dlgAlertSettings_t(hestrel::context_t* context, QWidget* parent);
    ~dlgAlertSettings_t() override;

    void saveSettings(lxconfig::config_t& cfg, int index) override;
    void loadSettings(lxconfig::config_t& cfg, int index) override;
    dlgAlertSettingDetails_t* detailsDialog() const;

public slots:
    void updateUi() override;
    void updateAlerts();
    void submit();
    void reset();
    void checkSelection();
    void editAlert();
    void editAlertDone();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    item_t* findItemByType(alertType_t type) const;
    item_t* selectedItem() const;
    bool validateInputs();
    struct private_t;
    private_t* d;
};

}
