// The boundary around every event handler, the same on every platform.
#pragma once

#include "vcl/core/dialogs.h"
#include "vcl/core/sysutils.h"

#include <exception>
#include <utility>

namespace vcl {

// Runs an event handler. An exception that leaves it ends it there and is shown in the error
// box, so that nothing unwinds through the platform's message loop. Returns whether the handler
// finished normally.
template <typename Handler> bool CallHandler(Handler &&handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const Exception &e) {
        ShowException(e.Message());
    } catch (const std::exception &e) {
        ShowException(FromUtf8(e.what()));
    } catch (...) {
        ShowException(Str(u"Unbekannter Fehler"));
    }
    return false;
}

} // namespace vcl
