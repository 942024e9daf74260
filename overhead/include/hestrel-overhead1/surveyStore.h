#pragma once
// The state and steps a survey data manager (points, objects) runs the same
// way for its list: saving to and loading from the project file, and taking
// in a CSV import. The manager keeps its own signals and texts and hands them
// in as callbacks, so that each says what it always said.
//
// A save writes a copy of the list on a worker (a large project takes longer
// to write than the GUI may stall); the outcome is reported when the write is
// done. Writes follow each other in the order of the saves, and a load reads
// only after the last. Loaded and imported items are handed over, not copied.
//
// A project set while a load or an import runs ends with that project's items
// only: the running thread's result is dropped when it ends (nothing of it
// reaches the list or a file) and the project's own load starts then.

#include <hestrel-overhead1/surveyFile.h>
#include <hestrel-overhead1/surveyList.h>

#include <lxconfig4/config.h>
#include <vorn-common-qt1/paths.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <functional>
#include <vector>

namespace hestrel::overhead {

template <typename item_t> struct surveyStore_t {
    surveyList_t<item_t> list;
    QString fileName;
    surveyFileGuard_t guard;
    QStringList importErrors;
    QObject* owner = nullptr;
    // The newest write; each write waits for the one before it, so the file
    // ends with the latest copy.
    QFuture<bool> lastWrite;
    // Writes started whose outcome has not been reported yet.
    int writesPending = 0;
    // Starts the owner's load of the current file (set by the owner).
    std::function<void()> reload;

    // The guard's timer belongs to `owner`, which connects its timeout.
    explicit surveyStore_t(QObject* owner) : owner(owner) {
        guard.timer = new QTimer(owner);
        guard.timer->setInterval(5000);
    }

    // Starts writing the file from the text that `snapshot()` returns a maker
    // for (the maker runs on a worker and must hold copies only). `alert`
    // hears `updated` once the file is written, or `cannotSave`.
    template <typename alert_t, typename snapshot_t>
    void save(alert_t alert, const QString& updated, const QString& cannotSave, snapshot_t snapshot) {
        // While a load runs the list holds only part of the file, and while the
        // load waits for a thread after a project change, none of it: writing it
        // would lose the rest, so the save is dropped even once the guard has run out.
        if (guard.saveDropped())
            return;
        write(fileName, alert, updated, cannotSave, snapshot());
    }
    // Starts writing `file` from the text `text()` makes on a worker, as
    // save() does once it has its copy.
    template <typename alert_t, typename text_t>
    void write(const QString& file, alert_t alert, const QString& updated, const QString& cannotSave, text_t text) {
        if (!surveyFileReplaceable(file, guard.fileUnreadable)) {
            alert(cannotSave, 7);
            return;
        }
        guard.start();
        ++writesPending;
        lastWrite = QtConcurrent::run([before = lastWrite, file, text = std::move(text)]() mutable {
            before.waitForFinished();
            return lxconfig::config_t::writeText(file, text());
        });
        auto* written = new QFutureWatcher<bool>(owner);
        QObject::connect(written, &QFutureWatcherBase::finished, owner, [this, written, alert, updated, cannotSave] {
            --writesPending;
            if (written->result()) {
                guard.fileUnreadable = false;
                alert(updated, 5);
            } else {
                alert(cannotSave, 7);
            }
            written->deleteLater();
        });
        written->setFuture(lastWrite);
        guard.reset();
    }

    // Empties the list and starts `thread` on the file; with no file yet the
    // project has no items and `changed` hears it at once.
    template <typename thread_t, typename changed_t> void load(thread_t* thread, changed_t changed) {
        if (guard.loadRefused())
            return;
        guard.start();
        list.clear();
        // A running write may be about to make the file: the thread reads after it.
        if (writesPending == 0 && !QFileInfo::exists(fileName)) {
            guard.fileUnreadable = false;
            guard.reset();
            changed();
            return;
        }
        guard.threadRunning = true;
        guard.loadRunning = true;
        thread->setFileName(fileName, lastWrite);
        thread->start(QThread::InheritPriority);
    }
    // The project directory's `name` becomes the file and loads, at once or,
    // while a thread runs, once it has ended; no project changes nothing.
    template <typename changed_t> void loadProject(const QString& projectPath, const QString& name, changed_t changed) {
        if (projectPath.isEmpty())
            return;
        fileName = vorn_common_qt::normalizePath(projectPath) + name;
        if (!guard.threadRunning) {
            reload();
            return;
        }
        guard.reloadPending = true;
        // What an import ran over is the former project's.
        if (!list.items.empty()) {
            list.clear();
            changed();
        }
    }
    // An unreadable file is set aside under a dated name and `alert` tells the
    // operator where with `keptAs` (a "%1" text); later saves then write.
    template <typename changed_t, typename alert_t>
    void loadFinished(surveyFileRead_t result, std::vector<item_t*> loaded, const std::vector<bool>& repeated,
                      changed_t changed, alert_t alert, const QString& keptAs) {
        // A former project's file, however it read, is left as it is.
        if (dropSuperseded(loaded))
            return;
        guard.fileUnreadable = result == surveyFileRead_t::unreadable;
        if (guard.fileUnreadable) {
            const QString aside = setUnreadableSurveyFileAside(fileName, QDateTime::currentDateTime());
            if (!aside.isEmpty()) {
                guard.fileUnreadable = false;
                alert(keptAs.arg(aside), 7);
            }
        }
        list.takeAll(std::move(loaded), repeated, [](const item_t&) {});
        guard.reset();
        guard.threadRunning = false;
        guard.loadRunning = false;
        changed();
    }

    // The opened file for an import thread, else null once `finished` has
    // heard the reason (`busy` while a thread runs). The list is emptied
    // first on `clearFirst` only when the file opens.
    template <typename finished_t>
    QFile* beginImport(const QString& file, bool clearFirst, const QString& busy, finished_t finished) {
        if (guard.threadRunning) {
            // Said and finished, so the caller's busy text closes.
            importErrors = QStringList{busy};
            finished();
            return nullptr;
        }
        importErrors.clear();
        // Open first: a file that cannot be read must not cost the project its items.
        auto* input = new QFile(file);
        if (!input->open(QIODevice::ReadOnly | QIODevice::Text)) {
            delete input;
            importErrors << QStringLiteral("Failed to open the file for reading\n");
            finished();
            return nullptr;
        }
        if (clearFirst)
            list.clear();
        guard.threadRunning = true;
        return input;
    }
    // Takes over what the import read, naming each item refused with `exists`
    // (a "%1" text), then saves.
    template <typename save_t, typename finished_t>
    void importFinished(const QStringList& errors, std::vector<item_t*> imported, const std::vector<bool>& repeated,
                        const QString& exists, save_t save, finished_t finished) {
        if (dropSuperseded(imported)) {
            importErrors = QStringList{QCoreApplication::translate(
                "surveyStore", "Nothing was imported: another project was selected while the file was read\n")};
            finished();
            return;
        }
        importErrors = errors;
        list.takeAll(std::move(imported), repeated, [&](const item_t& i) { importErrors << exists.arg(i.name()); });
        save();
        guard.threadRunning = false;
        finished();
    }

private:
    // When a project was set while the thread ran: deletes what the thread
    // made, ends the thread's state and starts the current project's load.
    bool dropSuperseded(std::vector<item_t*>& made) {
        if (!guard.reloadPending)
            return false;
        for (item_t* item : made)
            delete item;
        made.clear();
        guard.reloadPending = false;
        guard.reset();
        guard.threadRunning = false;
        guard.loadRunning = false;
        reload();
        return true;
    }
};

}
