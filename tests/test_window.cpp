// The main window's driver on Qt: input through the window, as the window system delivers it,
// and what the controls show; the window's cases are in cases/window_cases.cpp.
#include "boxwatcher.h"
#include "support.h"

#include "cases/window_controls.h"
#include "input_qt.h"
#include "model/window_player.h"
#include "vcl/application.h"
#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/richedit.h"
#include "window/rechenblatt.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace vcl;
using driver::Control;

namespace {

std::string utf8(const QString &text)
{
    return text.toUtf8().toStdString();
}

class QtWindowDriver : public driver::WindowDriver
{
public:
    // Waits first for the window to become active and then for Faktor_eins to hold the focus. The
    // outcome goes into m_started, since a constructor has no result to return, and Started()
    // hands it on to the caller.
    QtWindowDriver()
    {
        m_form.show();
        m_started = QTest::qWaitForWindowActive(&m_form) && QTest::qWaitFor([this] {
                        return QApplication::focusWidget() == m_form.Faktor_eins;
                    });
    }
    // Closing the form and processing events comes before the check, so that the form's own window
    // isn't reported as left open. ADD_FAILURE records the failure without leaving the destructor.
    ~QtWindowDriver() override
    {
        m_form.close();
        QCoreApplication::processEvents();
        // Whatever the window opened is closed again with it.
        const QString left = leftOverWindow();
        if (!left.isEmpty())
            ADD_FAILURE() << "left open: " << utf8(left);
    }

    bool Started() override { return m_started; }

    void Press(Control target, driver::Pointer pointer) override
    {
        m_input.Press(driver::ControlOf(m_form, target), pointer);
        settle();
    }

    // Goes through mouse and key events, so the field takes the focus as it would from a user. The
    // old text is selected and deleted first; an empty text therefore leaves the field empty.
    void TypeInto(Control name, const std::string &text) override
    {
        TEdit *field = driver::FieldOf(m_form, name);
        QTest::mouseClick(field, Qt::LeftButton);
        settle();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, QString::fromStdString(text));
        settle();
    }

    void KeyPress(driver::Key key) override
    {
        // Asked for anew on each call, because the previous key may have moved the focus.
        QWidget *focused = QApplication::focusWidget();
        if (key == driver::Key::Backtab)
            QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(focused, Qt::Key_Tab);
        settle();
    }

    // Unlike TypeInto, this sends no mouse or key events and doesn't settle.
    void SetText(Control field, const std::string &text) override
    {
        driver::SetTextOf(m_form, field, text);
    }
    std::optional<std::string> CallClickHandler() override
    {
        return driver::CallClickHandlerOf(m_form);
    }

    std::string Text(Control field) override
    {
        return utf8(driver::FieldOf(m_form, field)->text());
    }
    std::string Selected(Control field) override
    {
        return utf8(driver::FieldOf(m_form, field)->selectedText());
    }
    bool HasFocus(Control field) override { return driver::FieldOf(m_form, field)->hasFocus(); }
    int Exits(Control field) override
    {
        // Any control other than FaktorEins gets the count of the second field.
        return field == Control::FaktorEins ? m_counts.exitsEins : m_counts.exitsZwei;
    }
    std::vector<driver::Line> Lines(Control column) override
    {
        std::vector<driver::Line> lines;
        for (const Line &line : linesOf(driver::ColumnOf(m_form, column))) {
            std::string colour;
            // An invalid colour stays an empty string. Black and red get their names, anything
            // else its hex form: QColor(0, 0, 255) becomes "#0000ff".
            if (line.colour.isValid()) {
                colour = line.colour == QColor(0, 0, 0)     ? "black"
                         : line.colour == QColor(255, 0, 0) ? "red"
                                                            : utf8(line.colour.name());
            }
            lines.push_back({utf8(line.text), colour});
        }
        return lines;
    }
    std::vector<driver::Box> Boxes() override
    {
        std::vector<driver::Box> boxes;
        std::transform(m_boxes.boxes.begin(), m_boxes.boxes.end(), std::back_inserter(boxes),
                       [](const SeenBox &box) {
                           return driver::Box{utf8(box.title), utf8(box.text),
                                              box.icon == QMessageBox::Critical};
                       });
        return boxes;
    }
    std::string Caption() override { return utf8(m_form.windowTitle()); }
    std::string BoxTitle() override { return "test_window"; }

private:
    // The boxes closed and the focus handed back, as after a user's action.
    void settle()
    {
        // Gives modal boxes up to 100 waits of 5 ms, about half a second, and stops as soon as
        // none is active. The limit keeps a box that stays open from hanging the test.
        for (int i = 0; i < 100 && QApplication::activeModalWidget(); ++i)
            QTest::qWait(5);
        QTest::qWait(10);
    }

    // The order matters: m_counts and m_input are built from m_form, so they must be declared
    // after it. Being first, m_boxes is there before the form and outlives it.
    BoxWatcher m_boxes;
    TRechenblatt m_form;
    model::HandlerCounts m_counts{m_form};
    QtInput m_input{m_form};
    bool m_started = false;
};

} // namespace

std::unique_ptr<driver::WindowDriver> driver::NewWindow()
{
    return std::make_unique<QtWindowDriver>();
}

int main(int argc, char **argv)
{
    // Takes the GoogleTest options out of argc and argv before the application object reads them.
    testing::InitGoogleTest(&argc, argv);
    // The window is tested inside the application object the program starts, with its start-up.
    TApplication application(argc, argv);
    // Fonts are then laid out for 96 dpi whatever the screen reports, so sizes don't vary with the
    // machine.
    application.setAttribute(Qt::AA_Use96Dpi, true);
    application.Initialize();
    return RUN_ALL_TESTS();
}
