// A text label; it takes no focus.
#pragma once

#include <QLabel>

namespace vcl {

class TLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TLabel(QWidget *parent = nullptr);
};

} // namespace vcl
