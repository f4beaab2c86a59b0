// The application object and its title.
#include "vcl/application.h"

#include "vcl/form.h"

#include <emscripten.h>

#include <algorithm>

namespace vcl {

TApplication::TApplication(int & /*argc*/, char ** /*argv*/) {}

TApplication::~TApplication() = default;

void TApplication::Initialize()
{
    // The page's controls show the layer's own texts, which are German already.
}

void TApplication::SetDesktopId(const String & /*Id*/)
{
    // The page's manifest names the program to the desktop.
}

int TApplication::Run()
{
    if (TForm *form = MainForm())
        form->Show();
    // The forms live on with the page: main() ends here without unwinding what it made.
    emscripten_exit_with_live_runtime();
    return 0;
}

String TitleFromFileName(const String &FileName)
{
    return TitleText(
        FileName, [](char16_t c) { return c == u'/' || c == u'\\'; },
        [](String text) {
            std::transform(text.begin(), text.end(), text.begin(), [](char16_t c) {
                return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
            });
            return text;
        });
}

String ApplicationTitle()
{
    // The program is the module the page loads.
    return TitleFromFileName(u"rechenblatt.wasm");
}

} // namespace vcl
