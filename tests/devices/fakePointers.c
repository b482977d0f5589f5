/*
 * fakePointers: pointing devices made, moved and removed in the X server,
 * for the tests that read them (test_zelganPointers.m).
 *
 *   fakePointers nudge NAME DX DY   moves device NAME by DX, DY counts, as
 *                                   its own motion (XTEST's device events;
 *                                   xdotool moves only XTEST's core pointer)
 *   fakePointers add NAME           adds the master NAME, with its slave
 *                                   "NAME XTEST pointer"
 *   fakePointers remove NAME        removes the master "NAME pointer" and
 *                                   its slaves
 *   fakePointers float NAME         takes the slave NAME off its master,
 *                                   as "xinput float" does
 */
#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The id of the one device named `name`, or 0. */
static XID deviceNamed(Display *display, const char *name) {
    int count = 0, found = 0;
    XID id = 0;
    XIDeviceInfo *devices = XIQueryDevice(display, XIAllDevices, &count);
    for (int k = 0; k < count; ++k)
        if (strcmp(devices[k].name, name) == 0) {
            id = (XID)devices[k].deviceid;
            ++found;
        }
    XIFreeDeviceInfo(devices);
    if (found != 1) fprintf(stderr, "fakePointers: %d devices are named '%s'\n", found, name);
    return found == 1 ? id : 0;
}

static int nudge(Display *display, const char *name, int dx, int dy) {
    const XID id = deviceNamed(display, name);
    XDevice *device = id ? XOpenDevice(display, id) : NULL;
    int counts[2] = {dx, dy};
    if (device == NULL || !XTestFakeDeviceMotionEvent(display, device, True, 0, counts, 2, CurrentTime))
        return 1;
    XCloseDevice(display, device);
    return 0;
}

static int changeMasters(Display *display, const char *command, const char *name) {
    XIAnyHierarchyChangeInfo change;
    char pointer[300];
    if (strcmp(command, "float") == 0) {
        change.detach.type = XIDetachSlave;
        change.detach.deviceid = (int)deviceNamed(display, name);
        if (change.detach.deviceid == 0) return 1;
    } else if (strcmp(command, "add") == 0) {
        change.add.type = XIAddMaster;
        change.add.name = (char *)name;
        change.add.send_core = True;
        change.add.enable = True;
    } else {
        snprintf(pointer, sizeof pointer, "%s pointer", name);
        const XID id = deviceNamed(display, pointer);
        if (id == 0) return 1;
        change.remove.type = XIRemoveMaster;
        change.remove.deviceid = (int)id;
        change.remove.return_mode = XIFloating;
    }
    return XIChangeHierarchy(display, &change, 1) == Success ? 0 : 1;
}

int main(int argc, char **argv) {
    const int nudging = argc == 5 && strcmp(argv[1], "nudge") == 0;
    const int changing = argc == 3 && (strcmp(argv[1], "add") == 0 || strcmp(argv[1], "remove") == 0 ||
                                       strcmp(argv[1], "float") == 0);
    if (!nudging && !changing) {
        fprintf(stderr, "usage: fakePointers nudge NAME DX DY | add NAME | remove NAME | float NAME\n");
        return 2;
    }
    Display *display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "fakePointers: cannot reach the X server\n");
        return 1;
    }
    int failed = nudging ? nudge(display, argv[2], atoi(argv[3]), atoi(argv[4]))
                         : changeMasters(display, argv[1], argv[2]);
    XSync(display, False);
    XCloseDisplay(display);
    if (failed) fprintf(stderr, "fakePointers: %s '%s' failed\n", argv[1], argv[2]);
    return failed;
}
