// Text rules of the message boxes, shared by every platform under the layer.
#pragma once

#include <initializer_list>

namespace vcl {

// Fills each "%s" of format with the next argument, taken as it stands; "%%" is a single "%".
// A "%s" without an argument left stays as it is. Text is a platform's string type.
template <class Text> Text FormatText(const Text &format, std::initializer_list<Text> args)
{
    using Char = typename Text::value_type;
    Text result;
    result.reserve(format.size());
    auto arg = args.begin();
    for (decltype(format.size()) i = 0; i < format.size(); ++i) {
        const Char c = format.at(i);
        if (c == Char(u'%') && i + 1 < format.size()) {
            const Char next = format.at(i + 1);
            if (next == Char(u'%')) {
                result += Char(u'%');
                ++i;
                continue;
            }
            if (next == Char(u's') && arg != args.end()) {
                result += *arg++;
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

// The message with a "." appended when it is not empty and its last character's code is above
// that of "." (so "!" and ")" get none, a letter or a quote does).
template <class Text> Text TextWithFullStop(const Text &message)
{
    using Char = typename Text::value_type;
    if (message.size() > 0 && message.back() > Char(u'.'))
        return message + Char(u'.');
    return message;
}

// The title a program's file name gives: the name after the last character that isSeparator
// accepts, cut before its first ".", with lower applied to all of it after the first character.
template <class Text, class IsSeparator, class Lower>
Text TitleText(const Text &fileName, IsSeparator isSeparator, Lower lower)
{
    decltype(fileName.size()) start = 0;
    for (decltype(fileName.size()) i = 0; i < fileName.size(); ++i) {
        if (isSeparator(fileName.at(i)))
            start = i + 1;
    }
    Text first;
    Text rest;
    for (auto i = start; i < fileName.size(); ++i) {
        const auto c = fileName.at(i);
        if (c == typename Text::value_type(u'.'))
            break;
        (i == start ? first : rest) += c;
    }
    return first + lower(rest);
}

} // namespace vcl
