// The window of the browser's native checks (the walk's and the window's cases): the program's
// own window, its handlers counted, and the calls the page's player and the window's driver make.
#include "cases/window_controls.h"
#include "model/window_player.h"
#include "vcl/application.h"
#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/richedit.h"
#include "window/rechenblatt.h"

#include <emscripten.h>

#include <string>

namespace {

model::HandlerCounts *counts = nullptr;

} // namespace

// Brings the window back to how it opened, without a new window.
extern "C" EMSCRIPTEN_KEEPALIVE void walk_reset()
{
    model::ResetWindow(*Rechenblatt);
}

// How often "berechnen" and the exit handlers ran since the last call: one byte each.
extern "C" EMSCRIPTEN_KEEPALIVE int walk_counts()
{
    const int packed =
        (counts->pressed ? 1 : 0) | (counts->exitsEins << 8) | (counts->exitsZwei << 16);
    counts->Forget();
    return packed;
}

// The program's own call of a field's SetText: field 0 is the first, 1 the second.
extern "C" EMSCRIPTEN_KEEPALIVE void window_set_text(int field, const char *text)
{
    driver::SetTextOf(*Rechenblatt,
                      field == 0 ? driver::Control::FaktorEins : driver::Control::FaktorZwei, text);
}

// The click handler called past the layer: the message of the conversion error it raised, or
// null. The message stays until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char *window_call_click()
{
    static std::string raised;
    const std::optional<std::string> message = driver::CallClickHandlerOf(*Rechenblatt);
    if (!message)
        return nullptr;
    raised = *message;
    return raised.c_str();
}

int main(int argc, char *argv[])
{
    vcl::TApplication Application(argc, argv);
    Application.Initialize();
    Application.CreateForm(Rechenblatt);
    // Static: the page runs the program on after main() has left its frame.
    static model::HandlerCounts handlerCounts(*Rechenblatt);
    counts = &handlerCounts;
    return Application.Run();
}
