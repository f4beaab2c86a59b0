// A small form with the kinds of controls the program uses, for the layer's tests.
#pragma once

#include "vcl/button.h"
#include "vcl/core/dialogs.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/label.h"
#include "vcl/richedit.h"

#include <QFont>
#include <QStringList>
#include <QTest>

// A small form with the kinds of controls the program uses. The first field's exit handler
// takes the focus back while `refuseFirst` is set, as a refused entry does.
class ProbeForm : public vcl::TForm
{
public:
    explicit ProbeForm(const QFont &font = QFont(QStringLiteral("MS Sans Serif"), 8))
    {
        setFont(font);
        resize(320, 220);
        label = new vcl::TLabel(this);
        label->setGeometry(120, 10, 20, 20);
        label->setText(QStringLiteral("*"));
        first = new vcl::TEdit(this);
        first->setGeometry(10, 10, 100, 26);
        first->setText(QStringLiteral("first"));
        first->setToolTip(QStringLiteral("Erstes Feld"));
        second = new vcl::TEdit(this);
        second->setGeometry(10, 50, 100, 26);
        second->setText(QStringLiteral("second"));
        button = new vcl::TButton(this);
        button->setGeometry(10, 90, 100, 25);
        column = new vcl::TRichEdit(this);
        column->setGeometry(150, 10, 120, 180);
        QFont columnFont = font;
        columnFont.setPointSize(12);
        column->setFont(columnFont);
        column->setToolTip(QStringLiteral("Spalte"));
        QWidget::setTabOrder(first, second);
        QWidget::setTabOrder(second, button);
        QWidget::setTabOrder(button, column);

        first->OnExit = [this](vcl::TObject *) {
            exits << QStringLiteral("first");
            textsAtExit << first->text();
            if (showBoxOnExit) {
                vcl::ShowMessage(QStringLiteral("Hinweis"));
                // Some window systems give the focus back as the box closes, before the
                // handler goes on.
                if (focusBackInsideHandler)
                    focusWasBack = QTest::qWaitFor([this] { return first->hasFocus(); }, 2000);
            }
            if (refuseFirst)
                first->SetFocus();
            if (focusOnFirstExit)
                FocusControl(focusOnFirstExit);
            if (throwOnFirstExit)
                throw vcl::Exception(QStringLiteral("Feld kaputt"));
        };
        second->OnExit = [this](vcl::TObject *) {
            exits << QStringLiteral("second");
        };
        button->OnClick = [this](vcl::TObject *) {
            ++clicks;
        };
        Loaded();
    }

    vcl::TLabel *label;
    vcl::TEdit *first;
    vcl::TEdit *second;
    vcl::TButton *button;
    vcl::TRichEdit *column;

    bool refuseFirst = false;
    bool showBoxOnExit = false;
    bool focusBackInsideHandler = false;
    bool focusWasBack = false;
    bool throwOnFirstExit = false;
    // A control the first field's exit handler gives the focus to.
    QWidget *focusOnFirstExit = nullptr;
    QStringList exits;
    // The first field's text as its exit handler read it.
    QStringList textsAtExit;
    int clicks = 0;
};
