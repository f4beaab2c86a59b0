// The text helpers, the sender type, the event type and the exceptions of event handlers, the
// same on every platform.
#pragma once

#include "vcl/core/graphics.h"
#include "vcl/core/texts.h"
// The platform's text type String: the one thing of the platform that the core names.
#include "vcl/string.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace vcl {

// Each platform implements these four in its own text type.
// A text written in the source, in UTF-16.
String Str(std::u16string_view Text);
// Text given as UTF-8 bytes; a byte that starts no valid sequence becomes the replacement
// character.
String FromUtf8(std::string_view Bytes);
// The UTF-8 bytes of a text: any character beyond ASCII becomes bytes that no integer text
// contains, and a lone surrogate becomes the replacement character.
std::string ToUtf8(const String &Text);
// Plain decimal text: a leading "-" for negative values, no leading zeros, no grouping.
String IntToStr(std::int64_t Value);

// What sends an event: every control.
class TObject
{
public:
    TObject() = default;
    TObject(const TObject &) = delete;
    TObject &operator=(const TObject &) = delete;
    virtual ~TObject() = default;
};

// An event property: the handler a control calls, or empty for none. Controls call it only
// through CallHandler, so an exception never unwinds through the platform's code.
using TNotifyEvent = std::function<void(TObject *Sender)>;

// What a column's line means beyond its text, for who hears the column rather than sees it
// (what its colour tells, say): empty where the text says all. A screen reader hears it after
// the line's text, as part of the line, wherever it reads it.
using TLineRemark = std::function<String(const String &Text, TColor Color)>;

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
