// Text helpers that event handlers use, in the platform's text type, and what they raise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vcl {

// The text of a control or a message, in UTF-16 as the browser keeps it.
using String = std::u16string;

// A text written in the source, in UTF-16.
inline String Str(std::u16string_view Text)
{
    return String(Text);
}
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

} // namespace vcl

// The exceptions and the event type, in terms of the above.
#include "vcl/core/exceptions.h"
