// The label's native part on Windows: a STATIC window sized to its text.
#pragma once

#include "vcl/control.h"

namespace vcl {

class TNativeLabel : public TWinControl
{
public:
    bool TakesFocus() const override { return false; }
    void ApplyScale(double factor) override;

protected:
    TNativeLabel() = default;

    void HandleCreated() override;
    void fitText();
};

} // namespace vcl
