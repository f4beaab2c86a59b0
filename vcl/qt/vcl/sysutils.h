// Exceptions and text helpers that event handlers use.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vcl {

// The text of a control or a message.
using String = QString;

// A text written in the source, in UTF-16.
inline String Str(std::u16string_view Text)
{
    return QString::fromUtf16(Text.data(), static_cast<qsizetype>(Text.size()));
}
// Text given as UTF-8 bytes.
inline String FromUtf8(std::string_view Bytes)
{
    return QString::fromUtf8(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
}
// The UTF-8 bytes of a text: any character beyond ASCII becomes bytes that no integer text
// contains.
inline std::string ToUtf8(const String &Text)
{
    return Text.toStdString();
}
// Plain decimal text: a leading "-" for negative values, no leading zeros, no grouping.
inline String IntToStr(std::int64_t Value)
{
    return QString::number(Value);
}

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
