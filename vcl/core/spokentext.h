// A column's text as a screen reader is told it, and where its words and lines begin in it.
#pragma once

#include "vcl/core/spokenlines.h"

#include <algorithm>
#include <vector>

namespace vcl {

// A line of a column: its text as shown and what it means (empty for nothing; see TLineRemark).
template <class Text> struct TColumnLine
{
    Text Shown;
    Text Remark;
};

// The column's lines, each followed by its remark's suffix, separated by "\n"; Lines, when
// given, learns where each line stands. The place after the last line's break is no line of
// its own and means nothing.
template <class Text>
Text SpokenText(const std::vector<TColumnLine<Text>> &Lines, TSpokenLines *Map = nullptr)
{
    using Char = typename Text::value_type;
    Text text;
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        const TColumnLine<Text> &line = Lines[i];
        const bool last = i + 1 == Lines.size();
        const Text suffix = last && i > 0 && line.Shown.size() == 0
                                ? Text()
                                : RemarkSuffix(line.Shown, line.Remark);
        text += line.Shown;
        text += suffix;
        if (!last)
            text += Char(u'\n');
        if (Map)
            Map->Add(static_cast<int>(line.Shown.size()), static_cast<int>(suffix.size()));
    }
    return text;
}

// The units a screen reader moves by in a text.
enum class TTextUnit { Character, Word, Line, Document };

// Whether a unit begins at Offset of Text; the text's start and end bound every unit. A word
// begins after a space or a line's break, a line after a break.
template <class Text> bool BeginsUnit(const Text &text, int Offset, TTextUnit Unit)
{
    const int length = static_cast<int>(text.size());
    if (Offset <= 0 || Offset >= length)
        return true;
    const auto before = text[static_cast<std::size_t>(Offset - 1)];
    const auto at = text[static_cast<std::size_t>(Offset)];
    const auto space = [](auto c) {
        return c == u' ' || c == u'\n' || c == u'\t';
    };
    switch (Unit) {
    case TTextUnit::Character:
        return true;
    case TTextUnit::Word:
        return before == u'\n' || (space(before) && !space(at));
    case TTextUnit::Line:
        return before == u'\n';
    case TTextUnit::Document:
        return false;
    }
    return false;
}

// The start of the unit that holds Offset.
template <class Text> int UnitStart(const Text &text, int Offset, TTextUnit Unit)
{
    Offset = std::clamp(Offset, 0, static_cast<int>(text.size()));
    while (!BeginsUnit(text, Offset, Unit))
        --Offset;
    return Offset;
}

// The next start of a unit after Offset (Direction 1) or before it (Direction -1), within the
// text's bounds.
template <class Text> int NextUnitStart(const Text &text, int Offset, TTextUnit Unit, int Direction)
{
    const int length = static_cast<int>(text.size());
    Offset = std::clamp(Offset, 0, length);
    do
        Offset += Direction;
    while (Offset > 0 && Offset < length && !BeginsUnit(text, Offset, Unit));
    return std::clamp(Offset, 0, length);
}

} // namespace vcl
