// The application object and its title.
#include "vcl/application.h"

#include "vcl/form.h"

#include <emscripten.h>

#include <algorithm>

namespace vcl {

TApplication::TApplication(int & /*argc*/, char ** /*argv*/)
{
    s_instance = this;
}

TApplication::~TApplication()
{
    DestroyForms();
    s_instance = nullptr;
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
    const auto slash = FileName.find_last_of(u"/\\");
    String name = slash == String::npos ? FileName : FileName.substr(slash + 1);
    name = name.substr(0, name.find(u'.'));
    std::transform(name.begin() + std::min<std::size_t>(1, name.size()), name.end(),
                   name.begin() + std::min<std::size_t>(1, name.size()), [](char16_t c) {
                       return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
                   });
    return name;
}

String ApplicationTitle()
{
    // The program is the module the page loads.
    return TitleFromFileName(u"rechenblatt.wasm");
}

} // namespace vcl
