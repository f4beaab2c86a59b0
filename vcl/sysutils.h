// Exceptions and text helpers that event handlers use.
#pragma once

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <initializer_list>

namespace vcl {

// The sender parameter every event handler takes.
using TObject = QObject;

// An event property: the handler a control calls, or empty for none. Controls call it only
// through CallHandler, so an exception never unwinds through the toolkit's code.
using TNotifyEvent = std::function<void(TObject *Sender)>;

// Base of the exceptions that a handler raises for the user to see. When one leaves a handler,
// the handler is abandoned and its message is shown in the error box.
class Exception : public std::exception
{
public:
    explicit Exception(QString Message);

    const QString &Message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A text that should have been a number and was not.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// Fills each "%s" of Format with the next argument, taken as it stands; "%%" is a single "%".
// A "%s" without an argument left stays as it is.
QString Format(const QString &Format, std::initializer_list<QString> Args);

} // namespace vcl
