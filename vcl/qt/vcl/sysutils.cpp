// Text helpers that event handlers use, in Qt's text type.
#include "vcl/core/sysutils.h"

namespace vcl {

String Str(std::u16string_view Text)
{
    return QString::fromUtf16(Text.data(), static_cast<qsizetype>(Text.size()));
}

String FromUtf8(std::string_view Bytes)
{
    return QString::fromUtf8(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
}

std::string ToUtf8(const String &Text)
{
    return Text.toStdString();
}

String IntToStr(std::int64_t Value)
{
    return QString::number(Value);
}

} // namespace vcl
