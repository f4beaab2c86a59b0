// A push button.
#pragma once

#include "vcl/core/controlevents.h"
#include "vcl/core/sysutils.h"
#include "vcl/designed.h"

#include <QPushButton>

namespace vcl {

// Clicked by the mouse, by Space, or by Enter (either Enter key) while it has the focus; never
// the window's default button. Any other press (an assistive technology's, the program's)
// moves the focus to the button first, through the form's exit rule.
class TButton : public QPushButton,
                public TObject,
                public TClickEvent<TButton>,
                public TDesigned<TButton>
{
    Q_OBJECT

public:
    explicit TButton(QWidget *parent = nullptr);

    void SetText(const QString &Text) { setText(Text); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace vcl
