/*
 * Records the text of each Qt message emitted while an instance lives, through a static handler
 * that reaches the live instance by one shared pointer; the destructor puts the earlier handler
 * back.
 */
#pragma once

#include <QtGlobal>
#include <QString>
#include <QStringList>

// Collects what the code under test sends to Qt's message handler.
class messageLog_t {
public:
    messageLog_t() { current() = this; previous_ = qInstallMessageHandler(&messageLog_t::handler); }
    ~messageLog_t() { qInstallMessageHandler(previous_); current() = nullptr; }

    const QStringList& messages() const { return messages_; }
    bool contains(const QString& text) const { return messages_.contains(text); }
    void clear() { messages_.clear(); }

private:
    static messageLog_t*& current()
    {
        static messageLog_t* log = nullptr;
        return log;
    }
    // Type and context are dropped, and the text is not passed on to the earlier handler; with no
    // live log the message is lost.
    static void handler(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        if (current())
            current()->messages_ << text;
    }

    QtMessageHandler previous_;
    QStringList messages_;
};
