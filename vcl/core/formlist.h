// The forms an application owns, the same on every platform.
#pragma once

#include <memory>
#include <vector>

namespace vcl {

// Owns the forms an application creates; the first one created is the main form. Form is the
// platform's form class, which must be complete wherever the list is destroyed.
template <class Form> class TFormList
{
public:
    // Creates a form owned by the list and points Reference at it.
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
