%ZELGANBOARD The rig's I/O board: encoder, licks, photodiode, valve, sync.
%
%   zelganBoard(0, port, baudRate)               open the board
%   [samples, edges, status, edgeTimes] = zelganBoard(1)   what arrived since the last call
%   zelganBoard(2)                               close it
%   sendTime = zelganBoard(3, line, seconds)     a pulse on an output
%   sendTime = zelganBoard(4, line, level)       an output set high or low
%   sendTime = zelganBoard(5)                    a clock ping, now
%
%   The board is a microcontroller on a serial port (over USB) running
%   Zelgan's firmware (firmware/boardFirmware.cpp): it counts a quadrature
%   encoder on every edge, time-stamps the edges of a lick sensor, a beam
%   break and a photodiode on its microsecond clock, drives a valve and a
%   sync line, and reports 1000 times a second.  A thread of this module
%   reads the port and maps the board's clock onto the host's (the clock of
%   zelganClock and of the renderer's frame times) by pings ten times a
%   second.  A call never waits for the board: it takes what has arrived.
%   One board is open at a time.
%
%   port      the serial port: a char row such as '/dev/ttyACM0' or 'COM3'
%             (or its character codes as a double row)
%   baudRate  double scalar: the firmware's rate, 1000000
%   line      double scalar: 4 the valve, 5 the sync line
%   seconds   double scalar: the pulse's length, 20e-6 to 2000 seconds; the
%             board times it to within a microsecond
%   level     double scalar: 0 low, 1 high (ends a pulse that runs)
%
%   samples   N x 2 double: the board's reports, one a millisecond, oldest
%             first: [hostTime, position], the encoder's position in counts
%             since the board started (4 counts a cycle of the encoder)
%   edges     M x 3 double: every edge, in the order the board sent them:
%             [hostTime, line, level], line 1 lick, 2 beam, 3 photodiode,
%             4 valve, 5 sync; level 1 high, 0 low
%   status    1 x 7 double: [clockError, clockSlope, framesLost, corrupt,
%             edgesDropped, encoderFaults, discarded]:
%             clockError  seconds: bound of the host times' error at the
%                         newest sample (the mapping's error at its pings,
%                         grown by the drift's uncertainty beyond them)
%             clockSlope  host seconds per board second
%             framesLost  frames missing from the board's numbering
%             corrupt     stretches of bytes that were no frame
%             edgesDropped  edges the board could not queue
%             encoderFaults encoder transitions that skipped a state (steps
%                         lost: the encoder turns too fast for the board)
%             discarded   samples and edges dropped by this module because
%                         no call took them for some 17 minutes
%             the counts run from the opening of the board
%   edgeTimes M x 1 double: each edge's time on the board's own clock,
%             in seconds (unwrapped from its 32 bits): the difference between two
%             edges (a key's edge and the photodiode's answer: the latency
%             of the whole rig) as exact as the board's stamps, free of the
%             mapping's error, which may change between calls
%   sendTime  double scalar: host time the command was written to the port
%
%   Times are seconds on zelganClock's clock.  A corrupt or lost byte costs
%   the frame it falls in, never the stream: the encoder position of the
%   next report is whole again.  When the line fails (the board unplugged),
%   or the board starts again (a power dip: its counts and clock begin
%   anew), the calls go on returning what the board sent before, and the
%   first call that finds nothing more raises zelganBoard:device and closes
%   the board; a command that cannot be sent raises it at once.  Opening
%   waits for the board's answer to its pings, at most 3 seconds (boards
%   that restart when their port opens spend some 2 seconds in their
%   loader).  The board closes at zelganBoard(2), at "clear zelganBoard"
%   and when the host exits.
%
%   Errors: zelganBoard:arguments (another number of inputs than the call
%   form takes), zelganBoard:class (an input of another class than double,
%   the port of another than char or double, complex or sparse),
%   zelganBoard:shape (an empty input, a port that is not one row of 1 to
%   255 characters), zelganBoard:value (a command other than 0 to 5, a
%   port character outside codes 1 to 255, a rate the system cannot set, a
%   line other than 4 or 5, a pulse outside 20e-6 to 2000 seconds, a level
%   other than 0 or 1), zelganBoard:open (opening while a board is open),
%   zelganBoard:closed (a command with no board open), zelganBoard:port (the
%   port does not exist, another program holds it, or it is no serial
%   port), zelganBoard:device (no board answers on the port; a command
%   cannot be sent; the line failed, unplugged or closed, or the board
%   started again, and all the board sent before has been taken: the board
%   is closed; the error names the port).
%
%   Example:
%     zelganBoard(0, '/dev/ttyACM0', 1000000);
%     for frame = 1:600
%       [samples, edges] = zelganBoard(1);      % once a frame
%       licks = edges(edges(:, 2) == 1 & edges(:, 3) == 0, 1);
%       if ~isempty(licks)
%         zelganBoard(3, 4, 0.05);                % 50 ms of reward
%       end
%     end
%     zelganBoard(2);
%
%   See also zelganClock.
