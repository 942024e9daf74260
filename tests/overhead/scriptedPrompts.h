#pragma once
// Answers the overhead library's operator prompts from a script and records
// what was asked, so that no test waits for a person.
#include <hestrel-overhead1/operatorPrompts.h>

#include <QStringList>

#include <deque>

struct scriptedPrompts_t : hestrel::overhead::operatorPrompts_t {
    QStringList warnings;                               // "title|text"
    QStringList questions;                              // "title|text"
    QStringList informations;                           // "title|text", questions too
    bool answer = true;                                 // to every question
    std::deque<QString> directories;                    // chooser answers; empty: cancelled
    std::deque<std::optional<QString>> passwords;       // entries; nullopt: cancelled
    int passwordPrompts = 0;
    std::deque<QString> files;                          // file chooser answers; empty: cancelled
    answer_t yesNoCancel = no;                          // to every three-way question
    std::deque<std::optional<QString>> texts;           // text entries; nullopt: cancelled

    scriptedPrompts_t() { install(this); }
    ~scriptedPrompts_t() override { install(nullptr); }

    void warning(const QString& title, const QString& text) override { warnings << title + '|' + text; }
    void information(const QString& title, const QString& text) override { informations << title + '|' + text; }
    bool informationQuestion(const QString& title, const QString& text) override {
        informations << title + '|' + text;
        return answer;
    }
    bool question(const QString& title, const QString& text) override {
        questions << title + '|' + text;
        return answer;
    }
    QString chooseDirectory(const QString&) override {
        if (directories.empty())
            return QString();
        QString d = directories.front();
        directories.pop_front();
        return d;
    }
    std::optional<QString> askPassword(QWidget*) override {
        ++passwordPrompts;
        return takeNext(passwords);
    }
    answer_t askYesNoCancel(const QString& title, const QString& text) override {
        questions << title + '|' + text;
        return yesNoCancel;
    }
    QString chooseFile(const QString&, const QString&, bool) override {
        if (files.empty())
            return QString();
        QString f = files.front();
        files.pop_front();
        return f;
    }
    std::optional<QString> askText(const QString&, const QString&) override {
        return takeNext(texts);
    }
    // The next scripted entry; none when the script is used up or says cancel.
    static std::optional<QString> takeNext(std::deque<std::optional<QString>>& entries) {
        if (entries.empty())
            return std::nullopt;
        const bool given = entries.front().has_value();
        const QString text = given ? *entries.front() : QString();
        entries.pop_front();
        if (!given)
            return std::nullopt;
        return text;
    }
    QStringList warningTitles() const {
        QStringList titles;
        for (const QString& w : warnings)
            titles << w.section('|', 0, 0);
        return titles;
    }
};
