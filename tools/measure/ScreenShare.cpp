// The share of the X screen's pixels that are not black, for
// first_frame.py, which loads this library with ctypes and polls it. The
// root window is read into one kept shared-memory image (XShmGetImage), so a
// capture of 720 x 1280 costs a millisecond or two rather than the tens of
// milliseconds of an xwd process; the pixels are counted a 32-bit word at a
// time with only the colour bits kept.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr unsigned long kColourPlanes = 0x00FFFFFFul;

struct Probe {
    Display* display = nullptr;
    Window root = 0;
    XImage* image = nullptr;
    XShmSegmentInfo shm{};
    bool attached = false;
};

void Release(Probe* p) {
    if (p->attached) XShmDetach(p->display, &p->shm);
    if (p->image) {
        p->image->data = nullptr;  // the shared segment, not the heap's
        XDestroyImage(p->image);
    }
    if (p->shm.shmaddr && p->shm.shmaddr != reinterpret_cast<char*>(-1)) shmdt(p->shm.shmaddr);
    if (p->display) XCloseDisplay(p->display);
    delete p;
}

bool MakeImage(Probe* p) {
    const int screen = DefaultScreen(p->display);
    const unsigned width = static_cast<unsigned>(DisplayWidth(p->display, screen));
    const unsigned height = static_cast<unsigned>(DisplayHeight(p->display, screen));
    p->image = XShmCreateImage(p->display, DefaultVisual(p->display, screen), DefaultDepth(p->display, screen), ZPixmap,
                               nullptr, &p->shm, width, height);
    if (!p->image || p->image->bits_per_pixel != 32) return false;
    const std::size_t size = static_cast<std::size_t>(p->image->bytes_per_line) * height;
    p->shm.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (p->shm.shmid < 0) return false;
    p->shm.shmaddr = p->image->data = static_cast<char*>(shmat(p->shm.shmid, nullptr, 0));
    // Marked for removal now, so the segment goes when both sides detach.
    shmctl(p->shm.shmid, IPC_RMID, nullptr);
    if (p->shm.shmaddr == reinterpret_cast<char*>(-1)) return false;
    p->shm.readOnly = False;
    p->attached = XShmAttach(p->display, &p->shm) != 0;
    XSync(p->display, False);
    return p->attached;
}

}  // namespace

extern "C" {

// A probe of $DISPLAY's first screen, or null when the display cannot be
// opened, has no shared-memory extension or is not 24/32-bit.
void* ScreenShareOpen() {
    auto* p = new Probe();
    p->display = XOpenDisplay(nullptr);
    if (!p->display || !XShmQueryExtension(p->display)) {
        Release(p);
        return nullptr;
    }
    p->root = DefaultRootWindow(p->display);
    if (!MakeImage(p)) {
        Release(p);
        return nullptr;
    }
    return p;
}

// The share in [0, 1] of the screen's pixels that are not black now, or -1
// when the capture failed.
double ScreenShareCapture(void* probe) {
    auto* p = static_cast<Probe*>(probe);
    if (!p || !XShmGetImage(p->display, p->root, p->image, 0, 0, kColourPlanes)) return -1;
    const int width = p->image->width, height = p->image->height;
    std::uint64_t black = 0;
    for (int y = 0; y < height; ++y) {
        const char* row = p->image->data + static_cast<std::ptrdiff_t>(y) * p->image->bytes_per_line;
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, row + x * 4, 4);
            black += (pixel & kColourPlanes) == 0 ? 1 : 0;
        }
    }
    const double pixels = static_cast<double>(width) * height;
    return pixels > 0 ? (pixels - static_cast<double>(black)) / pixels : -1;
}

void ScreenShareClose(void* probe) {
    if (probe) Release(static_cast<Probe*>(probe));
}
}
