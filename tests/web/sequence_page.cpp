// The window of the sequence check in the browser: the program's own window, its handlers
// counted, and a reset that the page's player calls.
#include "model/window_player.h"
#include "vcl/application.h"
#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/richedit.h"
#include "window/rechenblatt.h"

#include <emscripten.h>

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
