// Text helpers that event handlers use, in the platform's text type.
#include "vcl/core/sysutils.h"

#include <windows.h>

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

} // namespace vcl
