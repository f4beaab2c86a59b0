// The main window: two factor fields, "berechnen" and the three columns of the table.
#include "window/rechenblatt.h"

#include "ui_rechenblatt.h"

#include "calc/factor_check.h"
#include "calc/halving_table.h"
#include "vcl/button.h"
#include "vcl/core/dialogs.h"
#include "vcl/core/graphics.h"
#include "vcl/edit.h"
#include "vcl/label.h"
#include "vcl/richedit.h"

#include <cstdint>

using namespace vcl;

TRechenblatt *Rechenblatt = nullptr;

namespace {

std::int32_t textToInt(const String &text)
{
    const auto value = calc::ParseIntText(ToUtf8(text));
    if (!value)
        throw EConvertError(Format(Str(u"'%s' ist kein gültiger Integerwert"), {text}));
    return *value;
}

void refuseUnlessFactor(TEdit *field)
{
    if (calc::CheckFactorText(ToUtf8(field->Text())))
        return;
    ShowMessage(Str(u"Bitte nur Zahlen <= 1000 eingeben"));
    field->SetText(String());
    field->SetFocus();
}

} // namespace

TRechenblatt::TRechenblatt(TWinControl *parent)
    : TForm(parent), m_ui(std::make_unique<Ui::TRechenblatt>())
{
    m_ui->setupUi(this);
    Faktor_eins = m_ui->Faktor_eins;
    Faktor_zwei = m_ui->Faktor_zwei;
    Label1 = m_ui->Label1;
    Button1 = m_ui->Button1;
    RE = m_ui->RE;
    RE2 = m_ui->RE2;
    RE3 = m_ui->RE3;

    // The form's event bindings.
    Faktor_eins->OnExit = [this](TObject *Sender) {
        Faktor_einsExit(Sender);
    };
    Faktor_zwei->OnExit = [this](TObject *Sender) {
        Faktor_zweiExit(Sender);
    };
    Button1->OnClick = [this](TObject *Sender) {
        Button1Click(Sender);
        announceTable();
    };

    // Who hears the columns instead of seeing them is told which rows do not count: their
    // halving and doubling lines are red, their line in the sum column is empty.
    const TLineRemark redDoesNotCount = [](const String & /*Text*/, TColor Color) {
        return Color == clRed ? Str(u"zählt nicht") : String();
    };
    RE->LineRemark = redDoesNotCount;
    RE2->LineRemark = redDoesNotCount;
    RE3->LineRemark = [](const String &Text, TColor /*Color*/) {
        return Text.size() == 0 ? Str(u"zählt nicht") : String();
    };
    Loaded();
}

TRechenblatt::~TRechenblatt() = default;

void TRechenblatt::Button1Click(TObject * /*Sender*/)
{
    RE->Clear();
    RE2->Clear();
    RE3->Clear();

    const std::int32_t factor1 = textToInt(Faktor_eins->Text());
    const std::int32_t factor2 = textToInt(Faktor_zwei->Text());
    const auto rows = calc::BuildHalvingTable(factor1, factor2);
    if (rows.empty())
        return;

    for (const calc::THalvingRow &row : rows) {
        if (row.Counts) {
            RE->SetSelColor(clBlack);
            RE2->SetSelColor(clBlack);
            RE3->SetSelColor(clBlack);
            RE3->AddLine(IntToStr(row.Sum));
        } else {
            RE->SetSelColor(clRed);
            RE2->SetSelColor(clRed);
            RE3->AddLine(String());
        }
        RE->AddLine(IntToStr(row.Halved));
        RE2->AddLine(IntToStr(row.Doubled));
    }
    RE3->SetSelColor(clBlack);
    RE3->AddLine(FromUtf8(calc::SumColumnEnd));
}

void TRechenblatt::announceTable()
{
    // Who hears the window learns, without leaving the button, what the columns now show.
    const auto rows =
        calc::BuildHalvingTable(textToInt(Faktor_eins->Text()), textToInt(Faktor_zwei->Text()));
    if (rows.empty()) {
        Announce(Str(u"Die Tabelle ist leer."));
        return;
    }
    Announce(Format(Str(u"Tabelle berechnet: %s Zeilen, Ergebnis %s."),
                    {IntToStr(static_cast<std::int64_t>(rows.size())), IntToStr(rows.back().Sum)}));
}

void TRechenblatt::Faktor_einsExit(TObject * /*Sender*/)
{
    refuseUnlessFactor(Faktor_eins);
}

void TRechenblatt::Faktor_zweiExit(TObject * /*Sender*/)
{
    refuseUnlessFactor(Faktor_zwei);
}
