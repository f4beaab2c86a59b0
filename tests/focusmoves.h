// Every way the focus can be asked to move from a probe form's first field to another control.
#pragma once

#include <algorithm>
#include <iterator>
#include <ostream>
#include <vector>

namespace focusmoves {

// One list, with one name a move, for every platform's layer tests; each plays the moves its
// platform delivers.
enum class Move {
    Tab,
    Backtab,
    ClickEdit,
    RightClickEdit,
    MiddleClickEdit,
    DoubleClickEdit,
    ClickColumn,
    ClickButton,
    TouchEdit,
    TouchColumn,
    // An assistive technology's focus action on the second field, its press of the button, its
    // edit of the second field.
    AssistiveFocus,
    AssistivePress,
    AssistiveEdit,
    // The program's own FocusControl.
    Program,
    // A focus call past the form, straight into the platform, as another part of the program
    // or a helper might make it.
    NativeFocusCall,
};

struct MoveCase
{
    const char *name;
    Move move;
    // How often a refusing exit event runs: once for every press that asks for the move.
    int refusals;
};

inline constexpr MoveCase AllMoves[] = {
    {"Tab", Move::Tab, 1},
    {"ShiftTabWrapsAround", Move::Backtab, 1},
    {"ClickIntoEdit", Move::ClickEdit, 1},
    {"RightClickIntoEdit", Move::RightClickEdit, 1},
    {"MiddleClickIntoEdit", Move::MiddleClickEdit, 1},
    {"DoubleClickIntoEdit", Move::DoubleClickEdit, 2},
    {"ClickIntoColumn", Move::ClickColumn, 1},
    {"ClickOnButton", Move::ClickButton, 1},
    {"TouchTapOnEdit", Move::TouchEdit, 1},
    {"TouchTapOnColumn", Move::TouchColumn, 1},
    {"AssistiveFocus", Move::AssistiveFocus, 1},
    {"AssistivePress", Move::AssistivePress, 1},
    {"AssistiveEdit", Move::AssistiveEdit, 1},
    {"ProgramsFocusCall", Move::Program, 1},
    {"NativeFocusCall", Move::NativeFocusCall, 1},
};

// How GoogleTest names a case in its messages.
inline void PrintTo(const MoveCase &move, std::ostream *out)
{
    *out << move.name;
}

inline const MoveCase &CaseOf(Move move)
{
    return *std::find_if(std::begin(AllMoves), std::end(AllMoves),
                         [move](const MoveCase &each) { return each.move == move; });
}

// The moves of AllMoves for which delivers(move) holds, in their order.
template <class Delivers> std::vector<MoveCase> MovesWhere(Delivers delivers)
{
    std::vector<MoveCase> moves;
    std::copy_if(std::begin(AllMoves), std::end(AllMoves), std::back_inserter(moves),
                 [&delivers](const MoveCase &each) { return delivers(each.move); });
    return moves;
}

} // namespace focusmoves
