// The label's native part on Qt: a label widget that takes no focus.
#pragma once

#include "vcl/control.h"
#include "vcl/core/sysutils.h"

#include <QLabel>

namespace vcl {

class TNativeLabel : public QLabel, public TObject, public TDesigned<TNativeLabel>
{
    Q_OBJECT

protected:
    explicit TNativeLabel(QWidget *parent);
};

} // namespace vcl
