// The main window: two factor fields, "berechnen" and the three columns of the table.
#pragma once

#include "vcl/core/sysutils.h"
#include "vcl/form.h"

#include <memory>

namespace Ui {
class TRechenblatt;
} // namespace Ui

namespace vcl {
class TButton;
class TEdit;
class TLabel;
class TRichEdit;
} // namespace vcl

class TRechenblatt : public vcl::TForm
{
public:
    explicit TRechenblatt(vcl::TWinControl *parent = nullptr);
    ~TRechenblatt() override;

    vcl::TEdit *Faktor_eins;
    vcl::TEdit *Faktor_zwei;
    vcl::TLabel *Label1;
    vcl::TButton *Button1;
    vcl::TRichEdit *RE;
    vcl::TRichEdit *RE2;
    vcl::TRichEdit *RE3;

    // Fills the columns with the table of the two factors.
    void Button1Click(vcl::TObject *Sender);
    // Refuse a field's text that is no acceptable factor when the focus leaves the field.
    void Faktor_einsExit(vcl::TObject *Sender);
    void Faktor_zweiExit(vcl::TObject *Sender);

private:
    // Tells a screen reader's user what the columns show after a press of "berechnen".
    void announceTable();

    std::unique_ptr<Ui::TRechenblatt> m_ui;
};

// The main window, once the application has created it.
extern TRechenblatt *Rechenblatt;
