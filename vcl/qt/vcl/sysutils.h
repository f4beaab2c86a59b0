// Text helpers that event handlers use, in the platform's text type, and what they raise.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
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

} // namespace vcl

// The exceptions and the event type, in terms of the above.
#include "vcl/core/exceptions.h"
