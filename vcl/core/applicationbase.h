// What every platform's application shares: the forms it owns.
#pragma once

// Start-up and the window reach the boxes, the handlers' boundary and the text helpers through
// the application's header, on every platform.
#include "vcl/core/dialogs.h"
#include "vcl/core/handler.h"
#include "vcl/core/sysutils.h"

#include <memory>
#include <vector>

namespace vcl {

// The base of a platform's TApplication. It owns the forms the application creates; the first
// one created is the main form. Form is the platform's form class, which must be complete
// wherever the application is destroyed.
template <class Form> class TApplicationBase
{
public:
    TApplicationBase(const TApplicationBase &) = delete;
    TApplicationBase &operator=(const TApplicationBase &) = delete;

    // Creates a form owned by the application and points Reference at it.
    template <class TFormClass> void CreateForm(TFormClass *&Reference)
    {
        auto form = std::make_unique<TFormClass>();
        Reference = form.get();
        if (!m_mainForm)
            m_mainForm = form.get();
        m_forms.push_back(std::move(form));
    }

    Form *MainForm() const { return m_mainForm; }

protected:
    TApplicationBase() = default;
    ~TApplicationBase() = default;

    // Destroys every form, the main form included.
    void DestroyForms()
    {
        m_mainForm = nullptr;
        m_forms.clear();
    }

private:
    std::vector<std::unique_ptr<Form>> m_forms;
    Form *m_mainForm = nullptr;
};

} // namespace vcl
