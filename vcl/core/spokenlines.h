// What a screen reader is told of a column: each line as shown, then what the line means.
#pragma once

#include <algorithm>
#include <vector>

namespace vcl {

// What is heard after a line's text for its remark (see TLineRemark): the remark behind a pause, or
// alone on an empty line; nothing where there is no remark.
template <class Text> Text RemarkSuffix(const Text &line, const Text &remark)
{
    using Char = typename Text::value_type;
    if (remark.size() == 0)
        return Text();
    if (line.size() == 0)
        return remark;
    Text suffix;
    suffix += Char(u',');
    suffix += Char(u' ');
    return suffix + remark;
}

// Where a column's lines stand in the text a screen reader is told, each line's remark
// following its text and each line break standing as shown. Offsets count the same units as
// the platform's text; a line's remark takes room behind its text, so an offset inside a remark
// stands for the end of that line as shown.
class TSpokenLines
{
public:
    void Clear() { m_lines.clear(); }

    // The next line: the length of its text as shown (without its break) and of its remark's
    // suffix. Every line but the last is followed by a break of one unit.
    void Add(int ShownLength, int SuffixLength) { m_lines.push_back({ShownLength, SuffixLength}); }

    // The spoken offset of a shown one.
    int Spoken(int ShownOffset) const
    {
        int shown = 0;
        int spoken = 0;
        for (const Line &line : m_lines) {
            if (ShownOffset <= shown + line.Shown)
                return spoken + std::max(0, ShownOffset - shown);
            shown += line.Shown + 1;
            spoken += line.Shown + line.Suffix + 1;
        }
        return spoken + std::max(0, ShownOffset - shown);
    }

    // The shown offset of a spoken one: inside a remark, the end of its line.
    int Shown(int SpokenOffset) const
    {
        int shown = 0;
        int spoken = 0;
        for (const Line &line : m_lines) {
            if (SpokenOffset <= spoken + line.Shown + line.Suffix)
                return shown + std::clamp(SpokenOffset - spoken, 0, line.Shown);
            shown += line.Shown + 1;
            spoken += line.Shown + line.Suffix + 1;
        }
        return shown + std::max(0, SpokenOffset - spoken);
    }

private:
    struct Line
    {
        int Shown;
        int Suffix;
    };
    std::vector<Line> m_lines;
};

} // namespace vcl
