// What the form compiler sets on every control, on Qt's widgets.
#include "vcl/designed.h"

namespace vcl {

QFont DesignedFont(const QString &Face, int Points)
{
    QFont font;
    font.setFamilies({Face});
    font.setPointSize(Points);
    return font;
}

} // namespace vcl
