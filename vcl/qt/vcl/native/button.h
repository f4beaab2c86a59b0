// The button's native part on Qt: a push button that Enter presses too.
#pragma once

#include "vcl/control.h"
#include "vcl/core/sysutils.h"

#include <QPushButton>

namespace vcl {

class TNativeButton : public QPushButton, public TObject, public TDesigned<TNativeButton>
{
    Q_OBJECT

protected:
    explicit TNativeButton(QWidget *parent);

    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace vcl
