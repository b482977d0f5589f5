/*
 * nudgePointer NAME DX DY: moves the X server's input device NAME by DX,
 * DY counts through XTEST, as that device's own motion.  xdotool moves
 * only XTEST's own pointer; a test that reads two devices apart moves the
 * second, Xvfb's mouse, with this.
 */
#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char **argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: nudgePointer NAME DX DY\n");
        return 2;
    }
    Display *display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "nudgePointer: cannot reach the X server\n");
        return 1;
    }
    int count = 0;
    XDeviceInfo *devices = XListInputDevices(display, &count);
    XID id = 0;
    int found = 0;
    for (int k = 0; k < count; ++k)
        if (strcmp(devices[k].name, argv[1]) == 0) {
            id = devices[k].id;
            ++found;
        }
    XFreeDeviceList(devices);
    if (found != 1) {
        fprintf(stderr, "nudgePointer: %d devices are named '%s'\n", found, argv[1]);
        return 1;
    }
    XDevice *device = XOpenDevice(display, id);
    int counts[2] = {atoi(argv[2]), atoi(argv[3])};
    if (device == NULL || !XTestFakeDeviceMotionEvent(display, device, True, 0, counts, 2, CurrentTime)) {
        fprintf(stderr, "nudgePointer: cannot move '%s'\n", argv[1]);
        return 1;
    }
    XSync(display, False);
    XCloseDevice(display, device);
    XCloseDisplay(display);
    return 0;
}
