// A text label; it takes no focus.
#pragma once

#include "vcl/core/sysutils.h"
#include "vcl/designed.h"

#include <QLabel>

namespace vcl {

class TLabel : public QLabel, public TObject, public TDesigned<TLabel>
{
    Q_OBJECT

public:
    explicit TLabel(QWidget *parent = nullptr);

    void SetText(const QString &Text) { setText(Text); }
};

} // namespace vcl
