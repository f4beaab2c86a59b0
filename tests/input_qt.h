// The input driver on Qt: the toolkit's test input, through the window as the window system
// delivers it.
#pragma once

#include "cases/input_driver.h"

#include <functional>

class QWidget;

class QtInput : public driver::Input
{
public:
    explicit QtInput(QWidget &window) : m_window(window) {}

    // Where the test catches boxes: called when one opens, before it is closed, so that the rest
    // of the gesture that opened it arrives while it is open, as it would from a person.
    std::function<void()> *whileBoxOpen = nullptr;

    void Press(vcl::TWinControl *target, driver::Pointer pointer, int clicks = 1) override;
    void Key(driver::Keys key) override;
    void Type(const std::string &text) override;
    void Compose(const std::string &text) override;
    void Drop(vcl::TWinControl *target, const std::string &text) override;
    void AssistiveFocus(vcl::TWinControl *target) override;
    void AssistivePress(vcl::TButton *button) override;
    void AssistiveEdit(vcl::TEdit *field, const std::string &text) override;
    void NativeFocus(vcl::TWinControl *target) override;
    void InputMethodCommits(vcl::TWinControl *target) override;

private:
    QWidget *focused() const;
    void pointerAway();
    void gesture(QWidget *target, int button, int clicks);

    QWidget &m_window;
};
