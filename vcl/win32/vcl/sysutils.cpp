// Exceptions and text helpers that event handlers use.
#include "vcl/sysutils.h"

#include "vcl/core/texts.h"

#include <windows.h>

#include <utility>

namespace vcl {

String Str(std::u16string_view Text)
{
    return {Text.begin(), Text.end()};
}

String FromUtf8(std::string_view Bytes)
{
    if (Bytes.empty())
        return {};
    const int size = static_cast<int>(Bytes.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, Bytes.data(), size, nullptr, 0);
    String text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Bytes.data(), size, text.data(), length);
    return text;
}

std::string ToUtf8(const String &Text)
{
    if (Text.empty())
        return {};
    const int size = static_cast<int>(Text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, Text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

String IntToStr(std::int64_t Value)
{
    return std::to_wstring(Value);
}

Exception::Exception(String Message) : m_message(std::move(Message)), m_utf8(ToUtf8(m_message)) {}

String Format(const String &Format, std::initializer_list<String> Args)
{
    return FormatText(Format, Args);
}

} // namespace vcl
