// What event handlers raise, and the event type controls call them through, on every platform.
#pragma once

// Included by the platform's vcl/sysutils.h once it has declared String, ToUtf8 and TObject.
#include "vcl/core/texts.h"

#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace vcl {

// An event property: the handler a control calls, or empty for none. Controls call it only
// through CallHandler, so an exception never unwinds through the platform's code.
using TNotifyEvent = std::function<void(TObject *Sender)>;

// Base of the exceptions that a handler raises for the user to see. When one leaves a handler,
// the handler is abandoned and its message is shown in the error box.
class Exception : public std::exception
{
public:
    explicit Exception(String Message) : m_message(std::move(Message)), m_utf8(ToUtf8(m_message)) {}

    const String &Message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

private:
    String m_message;
    std::string m_utf8;
};

// A text that should have been a number and was not.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// Fills each "%s" of Format with the next argument, taken as it stands; "%%" is a single "%".
// A "%s" without an argument left stays as it is.
inline String Format(const String &Format, std::initializer_list<String> Args)
{
    return FormatText(Format, Args);
}

} // namespace vcl
