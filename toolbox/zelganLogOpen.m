function frameLog = zelganLogOpen(file, windowCount, flushSeconds, session, labels)
%ZELGANLOGOPEN Start a frame log: one CSV row per frame, written as the frames run.
%
%   frameLog = zelganLogOpen(file, windowCount)
%   frameLog = zelganLogOpen(file, windowCount, flushSeconds)
%   frameLog = zelganLogOpen(file, windowCount, flushSeconds, session)
%   frameLog = zelganLogOpen(file, windowCount, flushSeconds, session, labels)
%
%   file          char: the frame table's CSV file, created afresh (its folder
%                 must exist).  The events go to a second file beside it,
%                 <name>-events.csv; or a cell {frameFile, eventFile} of
%                 both names.
%   windowCount   number of windows whose frameTiming rows each frame logs
%                 (0 to 100).
%   flushSeconds  longest time logged rows wait in memory before they are
%                 handed to the system (default 1, also for []): a crash of
%                 the process, or of the X server taking the process with
%                 it, loses at most that much of the log.
%   session       the session's expected length in seconds, or [seconds,
%                 framesPerSecond] (60 frames a second unless given).  Where
%                 the system tells the free space of the file's disk, a
%                 warning zelganLogOpen:space says so when it holds less
%                 than the session's frame rows need (events not counted).
%                 Without it (or with []) the free space is not asked.
%   labels        cell of up to 7 column names (letters, digits and _,
%                 starting with a letter) added after the windows' columns:
%                 numbers the caller gives each frame, such as the trial
%                 and the state of an experiment (zelganRunSession's
%                 frames.csv has trial and state).  Default none.
%
%   frameLog      struct to pass to zelganLogFrame every frame and to
%                 zelganLogClose at the end (the open files, the frame
%                 count and the bytes written; it holds no rows, so nothing
%                 grows).
%
%   Both files' header lines are handed to the system before the call
%   returns, and checked on disk: a run killed at any moment leaves both
%   headers and every row handed over since.
%
%   The frame table (<file>) has a header line and one row per frame:
%     frame                 1, 2, 3, ... in the order zelganLogFrame is called
%     x, y, z, heading      the viewer's pose drawn in that frame, to the
%                           last bit (17 significant digits)
%     stepX, stepY          the step asked of zelganMoveGuard
%     collided              1 when the step met a wall, else 0
%     events                number of rows the frame added to the event table
%   then, for each window k = 1 .. windowCount, its frameTiming row from
%   drawFrame: wk_frameNumber, wk_swapTime, wk_frameInterval,
%   wk_missedFrames, wk_refreshPeriod, wk_swapInterval, wk_callTime,
%   wk_swapStartTime (NaN where the renderer gave no timing); then the
%   labels' columns.
%
%   The event table (<name>-events.csv) has a header line and one row per
%   key, button or focus event and per region entered or left, in order:
%     frame, window, kind, code, action, modifiers, time
%   kind 1 key, 2 mouse button, 8 a window's focus gained (action 1) or lost
%   (0) (window, code, action, modifiers and time as drawFrame's event rows
%   give them); kind 3 region: window 0, code the
%   region's number in zelganRegions, action 1 entered, 0 left, modifiers 0,
%   time the swap time of the frame's first window, when the subject stood
%   there on screen.  An experiment's own events (zelganRunSession writes
%   them) have window 0, action 1 unless said otherwise, modifiers 0 and
%   the swap time of the frame's first window:
%     kind 4  state entered: code the state's number in the task; at the
%             first frame drawn in the state
%     kind 5  trial: code the trial's number, action 1 start, 0 end (at the
%             last frame of the trial)
%     kind 6  reward: code the reward's number in the session, 1, 2, ...
%     kind 7  the task's own event: code the task's number for it
%   The I/O board's rows (zelganRunSession with a board) have window 0,
%   modifiers 0 unless said otherwise, and times on the board's clock
%   mapped onto the frames' (zelganBoard):
%     kind 9   encoder: code its position in counts since the board
%              started, at the newest report a frame took
%     kind 10  board edge: code the line (1 lick, 2 beam, 3 photodiode,
%              4 valve, 5 sync), action its level (1 high, 0 low), time
%              when the board saw or drove it
%     kind 11  valve pulse sent: code the reward's number (as kind 6),
%              modifiers its length in microseconds, time its send time
%     kind 12  sync pulse sent: code the frame it follows the swap of, time
%              its send time
%     kind 13  the board's clock: code the mapping's error bound in
%              microseconds, once a second and as soon as it grows by a
%              quarter
%     kind 14  latency self-test: code the microseconds from an input edge
%              to the photodiode's answering edge (-1: none within a
%              second), time the input edge's
%   A ball read by zelganPointers (zelganRunSession with 'pointers'):
%     kind 15  ball motion: code the device's id, action and modifiers its
%              counts dx and dy since the last frame, time its first
%              report's on zelganClock's clock
%   Both files are read by MATLAB's and Octave's csv
%   readers and by every spreadsheet; NaN is written as NaN.
%
%   Errors: zelganLogOpen:file (a file cannot be created),
%   zelganLogOpen:write (a header does not reach the disk, e.g. the disk is
%   full; nothing stays open), zelganLogOpen:value (fewer than 2 inputs,
%   file not a name, windowCount not a whole number from 0 to 100,
%   flushSeconds not a number >= 0, session not 1 or 2 numbers: seconds
%   >= 0 and frames per second > 0, labels not up to 7 names or a name used
%   twice).
%   Warnings: zelganLogOpen:space (the disk has less free space than the
%   session needs).
%
%   Example:
%     frameLog = zelganLogOpen(fullfile(tempdir, 'frames.csv'), 2, 1, 3600);
%     ... every frame:
%     frameLog = zelganLogFrame(frameLog, [timing1; timing2], pose, step, collided, events);
%     ... at the end:
%     zelganLogClose(frameLog);
%     zelganLogSummary(frameLog.file)
%
%   See also zelganLogFrame, zelganLogClose, zelganLogSummary, zelganLogPlot.
  if nargin < 2
    error('zelganLogOpen:value', 'syntax: frameLog = zelganLogOpen(file, windowCount, ...)');
  end
  if nargin < 3 || isempty(flushSeconds)
    flushSeconds = 1;
  end
  if nargin < 4
    session = [];
  end
  if nargin < 5
    labels = {};
  end
  eventFile = '';
  if iscellstr(file) && numel(file) == 2
    [file, eventFile] = deal(file{:});
  end
  % the renderer opens at most 100 windows
  if ~ischar(file) || isempty(file) || size(file, 1) ~= 1 || ~ischar(eventFile) || size(eventFile, 1) > 1 || ...
     ~isnumeric(windowCount) || ~isreal(windowCount) || ~isscalar(windowCount) || ...
     ~(windowCount >= 0 && windowCount <= 100) || windowCount ~= round(windowCount) || ...
     ~isnumeric(flushSeconds) || ~isreal(flushSeconds) || ~isscalar(flushSeconds) || ~(flushSeconds >= 0)
    error('zelganLogOpen:value', ['file must be a name, windowCount a whole number from 0 to 100 and ' ...
          'flushSeconds a number >= 0']);
  end
  session = sessionLength(session);
  checkLabels(labels, windowCount);
  [folder, name] = fileparts(file);
  if isempty(eventFile)
    eventFile = fullfile(folder, [name '-events.csv']);
  end

  [header, formats] = logColumns(windowCount, labels);
  frameLog = struct('file', file, 'eventFile', eventFile, 'windowCount', windowCount, ...
               'rowFormat', [strjoin(formats, ',') '\n'], ...
               'eventFormat', '%d,%d,%d,%d,%d,%d,%.6f\n', ...
               'flushSeconds', flushSeconds, 'flushTimer', tic(), 'frame', 0, 'handedFrame', 0, ...
               'fid', -1, 'eventFid', -1, 'bytes', 0, 'eventBytes', 0, ...
               'labels', {labels(:)'});
  if ~isempty(session)
    checkSpace(frameLog, folder, session);
  end
  [frameLog.fid, frameLog.bytes] = openFile(frameLog, file, header);
  [frameLog.eventFid, frameLog.eventBytes] = openFile(frameLog, eventFile, ...
      {'frame', 'window', 'kind', 'code', 'action', 'modifiers', 'time'});
end

function checkLabels(labels, windowCount)
  if ~iscellstr(labels) || numel(labels) > 7 || ...
     any(cellfun('isempty', regexp(labels, '^[A-Za-z]\w*$', 'once'))) || ...
     numel(unique(labels)) < numel(labels) || any(ismember(labels, logColumns(windowCount)))
    error('zelganLogOpen:value', ['labels must be a cell of up to 7 column names (a letter, then ' ...
          'letters, digits or _), each used once and none of the table''s own']);
  end
end

function session = sessionLength(session)
  if isempty(session)
    return;
  end
  if ~isnumeric(session) || ~isreal(session) || numel(session) > 2
    error('zelganLogOpen:value', 'session must be seconds or [seconds, framesPerSecond]');
  end
  % the frame rate defaults to 60 where only the seconds are given
  session = [double(session(:))', 60];
  if ~(session(1) >= 0 && session(1) < Inf && session(2) > 0 && session(2) < Inf)
    error('zelganLogOpen:value', 'session must be seconds >= 0 and frames per second > 0, finite');
  end
  session = session(1:2);
end

function [fid, bytes] = openFile(frameLog, file, header)
  fid = fopen(file, 'w');
  if fid < 0
    closeLogFiles(frameLog);
    error('zelganLogOpen:file', 'cannot create the log file %s', file);
  end
  line = sprintf('%s\n', strjoin(header, ','));
  bytes = numel(line);
  problem = '';
  if fwrite(fid, line) ~= bytes
    problem = 'its header was not written whole';
  end
  [fid, handOverProblem] = handOverLog(fid, file, bytes);
  if isempty(problem)
    problem = handOverProblem;
  end
  if fid < 0 && isempty(problem)
    problem = 'it cannot be opened again after its header';
  end
  if ~isempty(problem)
    failLog(frameLog, 'zelganLogOpen:write', file, problem);
  end
end

function checkSpace(frameLog, folder, session)
  if isempty(folder)
    folder = pwd();
  end
  free = freeBytes(folder);
  % a row as long as a late frame of a long session writes it
  timing = [999999, 86400.123456, 0.016667, 99, 0.016667, 1, 86400.123456, 86400.123456];
  row = sprintf(frameLog.rowFormat, [999999, -100.12345678901234 * ones(1, 6), 1, 99, ...
                                     repmat(timing, 1, frameLog.windowCount)]);
  needed = ceil(prod(session)) * numel(row);
  if free < needed
    warning('zelganLogOpen:space', ['the disk of %s has %.1f MB free, and %g s at %g frames ' ...
            'a second need about %.1f MB: the log stops with an error when the disk is full'], ...
            frameLog.file, free / 1e6, session(1), session(2), needed / 1e6);
  end
end
