// The window of the sequence check in the browser: the program's own window, its handlers
// counted, and a reset that the page's player calls.
#include "vcl/application.h"
#include "vcl/button.h"
#include "vcl/core/graphics.h"
#include "vcl/edit.h"
#include "vcl/richedit.h"
#include "window/rechenblatt.h"

#include <emscripten.h>

namespace {

int pressed = 0;
int exitsEins = 0;
int exitsZwei = 0;

} // namespace

// Brings the window back to how it opened, without a new window.
extern "C" EMSCRIPTEN_KEEPALIVE void walk_reset()
{
    Rechenblatt->Faktor_eins->SetText(u"149");
    Rechenblatt->Faktor_zwei->SetText(u"24");
    for (vcl::TRichEdit *column : {Rechenblatt->RE, Rechenblatt->RE2, Rechenblatt->RE3}) {
        column->Clear();
        column->SetSelColor(vcl::clBlack);
    }
    Rechenblatt->Faktor_eins->SetFocus();
}

// How often "berechnen" and the exit handlers ran since the last call: one byte each.
extern "C" EMSCRIPTEN_KEEPALIVE int walk_counts()
{
    const int counts = (pressed > 0 ? 1 : 0) | (exitsEins << 8) | (exitsZwei << 16);
    pressed = exitsEins = exitsZwei = 0;
    return counts;
}

int main(int argc, char *argv[])
{
    vcl::TApplication Application(argc, argv);
    Application.Initialize();
    Application.CreateForm(Rechenblatt);
    Rechenblatt->Button1->OnClick = [handler = Rechenblatt->Button1->OnClick](vcl::TObject *s) {
        ++pressed;
        handler(s);
    };
    Rechenblatt->Faktor_eins->OnExit = [handler =
                                            Rechenblatt->Faktor_eins->OnExit](vcl::TObject *s) {
        ++exitsEins;
        handler(s);
    };
    Rechenblatt->Faktor_zwei->OnExit = [handler =
                                            Rechenblatt->Faktor_zwei->OnExit](vcl::TObject *s) {
        ++exitsZwei;
        handler(s);
    };
    return Application.Run();
}
