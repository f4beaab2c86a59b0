// A text label; it takes no focus.
#pragma once

#include "vcl/core/sysutils.h"

#include <QLabel>

namespace vcl {

class TLabel : public QLabel, public TObject
{
    Q_OBJECT

public:
    explicit TLabel(QWidget *parent = nullptr);
};

} // namespace vcl
