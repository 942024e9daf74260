#pragma once
// What the points and objects CSV readers share: a worker thread that reads
// one open file into its result list and numbered messages. `reader_t` is the
// reader itself and supplies readLines(QIODevice&).

#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <QThread>
#include <vector>

namespace hestrel::overhead {

template <typename reader_t, typename item_t> class surveyImportThread_t : public QThread {
public:
    explicit surveyImportThread_t(QObject* parent) : QThread(parent) {}
    // A reader's own members are plain values that a running readLines() may
    // still read, so waiting in this destructor is soon enough.
    ~surveyImportThread_t() override {
        wait();
        clearItems();
        delete file_;
    }

    const QStringList& errors() const { return errors_; }

protected:
    // Takes an open file, deleted at the end of the run.
    void takeFile(QFile* file) {
        delete file_;
        file_ = file;
    }
    void clearItems() {
        for (item_t* i : items_)
            delete i;
        items_.clear();
    }
    // Empties the result, then hands each line's comma-separated fields to
    // `line` with a `fail(text)` that records `text` ("%1" the line number).
    template <typename line_t> void readFields(QIODevice& device, line_t line) {
        clearItems();
        errors_.clear();
        QTextStream in(&device);
        for (unsigned lineNo = 1; !in.atEnd(); ++lineNo) {
            const QStringList f = in.readLine().split(QLatin1Char(','));
            line(f, [&](const char* text) { errors_ << QString::fromLatin1(text).arg(lineNo); });
        }
    }
    void run() override {
        if (file_)
            static_cast<reader_t*>(this)->readLines(*file_);
        delete file_;
        file_ = nullptr;
    }

    std::vector<item_t*> items_;
    QStringList errors_;

private:
    QFile* file_ = nullptr;
};

}
