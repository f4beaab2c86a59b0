// Exceptions and text helpers that event handlers use.
#include "vcl/sysutils.h"

#include <utility>

namespace vcl {

Exception::Exception(QString Message) : m_message(std::move(Message)), m_utf8(m_message.toUtf8()) {}

QString Format(const QString &Format, std::initializer_list<QString> Args)
{
    QString result;
    result.reserve(Format.size());
    auto arg = Args.begin();
    for (qsizetype i = 0; i < Format.size(); ++i) {
        const QChar c = Format.at(i);
        if (c == u'%' && i + 1 < Format.size()) {
            const QChar next = Format.at(i + 1);
            if (next == u'%') {
                result += u'%';
                ++i;
                continue;
            }
            if (next == u's' && arg != Args.end()) {
                result += *arg++;
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

} // namespace vcl
