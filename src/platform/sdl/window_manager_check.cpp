#include "platform/sdl/window_manager_check.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(TESS_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform {

#if defined(TESS_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The check reads a window the manager named, which may be gone: its error is an answer here,
// never the end of the program (Xlib's own handler exits).
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The window named by `holder`'s _NET_SUPPORTING_WM_CHECK property, or None.
Window SupportingWindow(Display* display, Window holder, Atom check) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    Window named = None;
    if (XGetWindowProperty(display, holder, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &left, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data) {
        named = static_cast<Window>(reinterpret_cast<unsigned long*>(data)[0]);
    }
    if (data) XFree(data);
    return named;
}

bool X11HasWindowManager(Display* display, Window window) {
    // A manager sets the property on the root window, naming a window of its own that names
    // itself the same way; a manager that died leaves the first without the second.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) return false;
    XSync(display, False);
    const auto previous = XSetErrorHandler(IgnoreXError);
    const Window manager = SupportingWindow(display, attributes.root, check);
    const bool found = manager != None && SupportingWindow(display, manager, check) == manager;
    XSync(display, False);
    XSetErrorHandler(previous);
    return found;
}

}  // namespace
#endif

bool DisplayHasWindowManager(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(TESS_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) return X11HasWindowManager(info.info.x11.display, info.info.x11.window);
#endif
    return true;
}

}  // namespace platform
