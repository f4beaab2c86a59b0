// Exceptions and text helpers that event handlers use.
#include "vcl/sysutils.h"

#include "vcl/core/texts.h"

#include <utility>

namespace vcl {

Exception::Exception(QString Message) : m_message(std::move(Message)), m_utf8(m_message.toUtf8()) {}

QString Format(const QString &Format, std::initializer_list<QString> Args)
{
    return FormatText(Format, Args);
}

} // namespace vcl
