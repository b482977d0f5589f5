%ZELGANPOINTERS Motion of pointing devices read apart, whichever window has the focus.
%
%   [ids, names] = zelganPointers(0)                  the pointing devices
%   zelganPointers(1, device)                         open devices, by ids or by name
%   [motion, events, discarded] = zelganPointers(2)   what they sent since the last call
%   zelganPointers(3)                                 close them
%
%   A ball read by two optical sensors (pitch and yaw under one, roll and
%   yaw under the other) is two mice: the desktop merges them into one
%   cursor, and a window sees them only while it has the focus.  This
%   module reads each device's own counts, unaccelerated, from the system:
%   under the X server XInput2's raw motion, on Windows Raw Input, both
%   delivered whatever window has the focus.  A thread of this module
%   collects them; a call takes what has come without waiting.  One set of
%   devices is open at a time.  See docs/pointers.md for what each
%   platform can and cannot do.
%
%   device     double row: ids from zelganPointers(0), 1 to 16 of them;
%              or a char row: the name of one device (names repeat when two
%              devices are the same model: open those by their ids)
%
%   ids        N x 1 double: the devices' ids (XInput2's device ids under
%              the X server; Raw Input's device handles on Windows)
%   names      N x L double: each device's name as character codes, padded
%              with zeros: deblank(char(names(k, :))) is the k-th name
%   motion     K x 3 double: [id, dx, dy] for each open device, in the
%              order they were opened: the counts it sent since the last
%              call (x grows to the right, y down, as the device reports)
%   events     M x 4 double: [time, id, dx, dy] for each report, oldest
%              first; time in seconds on zelganClock's clock, when this
%              module received it
%   discarded  double scalar: reports dropped from events since opening,
%              because no call took them for a long while (over 2^20 kept);
%              their counts are still in motion
%
%   Under the X server the devices are those "xinput list" shows: the
%   master "Virtual core pointer" (every pointer's motion merged), the
%   slave devices, and floating ones (taken off the cursor with "xinput
%   float", so that the ball does not move it).  When a device is removed
%   or disabled, or the X server's connection closes, the calls go on
%   returning what came before, and the first call that finds nothing
%   more raises zelganPointers:lost and closes the devices; so does one on
%   Windows when a device is unplugged or another window of the host took
%   the mice's raw input (a renderer window capturing the cursor with raw
%   motion: use one or the other).  The devices close at
%   zelganPointers(3), at "clear zelganPointers" and when the host exits.
%
%   Errors: zelganPointers:arguments (another number of inputs than the
%   call form takes), zelganPointers:class (a command other than double, a
%   device neither double nor char, complex or sparse), zelganPointers:shape
%   (an empty command, no ids or more than 16, a name that is not one row
%   of 1 to 255 characters), zelganPointers:value (a command other than 0
%   to 3, an id given twice, a name character outside codes 1 to 255),
%   zelganPointers:platform (no X server to reach, no XInput 2.2 on it,
%   another system than Linux with X or Windows, or the system refuses
%   the registration), zelganPointers:device (no device has the id or the
%   name, or two devices have the name), zelganPointers:open (opening while
%   devices are open), zelganPointers:closed (reading with none open),
%   zelganPointers:lost (a device removed, disabled or unplugged, the X
%   server's connection closed, or the raw input taken by another window,
%   once all that came before was taken: the devices are closed).
%
%   Example (a ball's two sensors, one reading forward, one sideways):
%     [ids, names] = zelganPointers(0);
%     zelganPointers(1, ids([3 4]));
%     for frame = 1:600
%       motion = zelganPointers(2);           % once a frame: [id, dx, dy]
%       pitch = motion(1, 3); roll = motion(2, 3);
%       yaw = (motion(1, 2) + motion(2, 2)) / 2;
%     end
%     zelganPointers(3);
%
%   See also zelganClock, zelganBallSteer.
