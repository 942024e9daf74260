#pragma once
// What the points and objects CSV readers share: a worker thread that reads
// one open file into its result list and numbered messages, and hands the
// list to the thread it was made in. `reader_t` is the reader itself and
// supplies readLines(QIODevice&).

#include <hestrel-overhead1/csvField.h>
#include <hestrel-overhead1/surveyList.h>

#include <QFile>
#include <QStringList>
#include <QThread>
#include <utility>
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
    // Hands the result list over to the caller, which then owns and deletes it.
    std::vector<item_t*> takeItems() { return hestrel::overhead::takeItems(items_); }
    // For each result item, whether an earlier one has its name.
    const std::vector<bool>& repeatedNames() const { return repeated_; }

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
        repeated_.clear();
    }
    // Empties the result, then hands each line's comma-separated fields to
    // `line` with a `fail(text)` that records `text` ("%1" the line number).
    // Lines end at LF (a CR before it is dropped); every line counts.
    template <typename line_t> void readFields(QIODevice& device, line_t line) {
        clearItems();
        errors_.clear();
        // The whole file at once, split in place: a text stream and a string
        // list a line cost many times what the checks themselves do.
        const QByteArray text = csvUtf8(device.readAll());
        csvFields_t fields;
        unsigned lineNo = 1;
        for (qsizetype start = 0; start < text.size(); ++lineNo) {
            qsizetype end = text.indexOf('\n', start);
            if (end < 0)
                end = text.size();
            QByteArrayView l(text.constData() + start, end - start);
            start = end + 1;
            if (l.endsWith('\r'))
                l.chop(1);
            splitCsvLine(l, fields);
            line(std::as_const(fields), [&](const char* text) { errors_ << QString::fromLatin1(text).arg(lineNo); });
        }
    }
    void run() override {
        if (file_)
            static_cast<reader_t*>(this)->readLines(*file_);
        delete file_;
        file_ = nullptr;
        repeated_ = handOver(items_, thread());
    }

    std::vector<item_t*> items_;
    std::vector<bool> repeated_;
    QStringList errors_;

private:
    QFile* file_ = nullptr;
};

}
