#pragma once
// The project details page: edits a copy of the current project's details
// (client, location, comments, personnel, logo) and hands a new record to the
// project manager on Apply; keeps the three report colours, stored in the
// project settings file; starts the HTML project report. Every change it
// applies, the report included, passes the settings lock. GUI thread.

#include <hestrel-overhead1/overheadDialog.h>
#include <hestrel-overhead1/projectDetails.h>

#include <QColor>
#include <QTreeWidgetItem>

namespace hestrel::overhead {

class dlgProjectDetails_t : public overheadDialog_t {
    Q_OBJECT
public:
    // One personnel entry of the tree, hidden while marked deleted (until the
    // tree is next rebuilt from the record).
    class item_t : public QTreeWidgetItem {
    public:
        explicit item_t(const projectDetails_t::personnel_t& personnel);
        const projectDetails_t::personnel_t& personnel() const;
        void setPersonnel(const projectDetails_t::personnel_t& personnel);
        bool deleted() const;
        void setDeleted(bool deleted);

    private:
        void show();
        projectDetails_t::personnel_t personnel_;
        bool deleted_ = false;
    };

    dlgProjectDetails_t(hestrel::context_t* context, QWidget* parent);
    ~dlgProjectDetails_t() override;

    void saveProjectSettings(lxconfig::config_t& cfg) override;
    void loadProjectSettings(lxconfig::config_t& cfg) override;
    void useProjectDefaults() override;

    QColor titleColor() const;
    QColor headerColor() const;
    QColor subheaderColor() const;

public slots:
    void updateUi();

private slots:
    void submit();
    void reset();
    void updateColors();
    void resetColors();
    void selectLogo();
    void clearLogo();
    void updateProjectDetails();
    void resetProjectDetails();
    void updatePersonnelButtons();
    void updatePersonnelDeleteAllButton();
    void newPersonnel();
    void editPersonnel();
    void editPersonnelAccepted();
    void deletePersonnel();
    void deleteAll();
    void generateReport();

private:
    item_t* selectedItem() const;
    struct private_t;
    private_t* d;
};

}
