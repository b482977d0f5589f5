function frameLog = zelganLogOpen(file, windowCount, flushSeconds)
%ZELGANLOGOPEN Start a frame log: one CSV row per frame, written as the frames run.
%
%   frameLog = zelganLogOpen(file, windowCount)
%   frameLog = zelganLogOpen(file, windowCount, flushSeconds)
%
%   file          char: the frame table's CSV file, created afresh (its folder
%                 must exist).  The events go to a second file beside it,
%                 <name>-events.csv.
%   windowCount   number of windows whose frameTiming rows each frame logs.
%   flushSeconds  longest time logged rows wait in memory before they are
%                 handed to the system (default 1): a crash of the process,
%                 or of the X server taking the process with it, loses at
%                 most that much of the log.
%
%   frameLog      struct to pass to zelganLogFrame every frame and to
%                 zelganLogClose at the end (the open files and the
%                 frame count; it holds no rows, so nothing grows).
%
%   The frame table (<file>) has a header line and one row per frame:
%     frame                 1, 2, 3, ... in the order zelganLogFrame is called
%     x, y, z, heading      the viewer's pose drawn in that frame
%     stepX, stepY          the step asked of zelganMoveGuard
%     collided              1 when the step met a wall, else 0
%     events                number of rows the frame added to the event table
%   then, for each window k = 1 .. windowCount, its frameTiming row from
%   drawFrame: wk_frameNumber, wk_swapTime, wk_frameInterval,
%   wk_missedFrames, wk_refreshPeriod, wk_swapInterval, wk_callTime,
%   wk_swapStartTime (NaN where the renderer gave no timing).
%
%   The event table (<name>-events.csv) has a header line and one row per
%   key or button event and per region entered or left, in order:
%     frame, window, kind, code, action, modifiers, time
%   kind 1 key, 2 mouse button (window, code, action, modifiers and time as
%   drawFrame's event rows give them); kind 3 region: window 0, code the
%   region's number in zelganRegions, action 1 entered, 0 left, modifiers 0,
%   time the swap time of the frame's first window, when the subject stood
%   there on screen.  Both files are read by MATLAB's and Octave's csv
%   readers and by every spreadsheet; NaN is written as NaN.
%
%   Errors: zelganLogOpen:file (a file cannot be created),
%   zelganLogOpen:value (windowCount not a whole number >= 0, flushSeconds
%   not >= 0).
%
%   Example:
%     frameLog = zelganLogOpen(fullfile(tempdir, 'frames.csv'), 2);
%     ... every frame:
%     frameLog = zelganLogFrame(frameLog, [timing1; timing2], pose, step, collided, events);
%     ... at the end:
%     zelganLogClose(frameLog);
%     zelganLogSummary(frameLog.file)
%
%   See also zelganLogFrame, zelganLogClose, zelganLogSummary, zelganLogPlot.
  if nargin < 3
    flushSeconds = 1;
  end
  if ~isscalar(windowCount) || ~(windowCount >= 0) || windowCount ~= round(windowCount) || ...
     ~isscalar(flushSeconds) || ~(flushSeconds >= 0)
    error('zelganLogOpen:value', 'windowCount must be a whole number >= 0 and flushSeconds >= 0');
  end
  [folder, name] = fileparts(file);
  eventFile = fullfile(folder, [name '-events.csv']);

  timingNames = {'frameNumber', 'swapTime', 'frameInterval', 'missedFrames', ...
                 'refreshPeriod', 'swapInterval', 'callTime', 'swapStartTime'};
  % times to the microsecond; counts as whole numbers
  timingFormats = {'%d', '%.6f', '%.6f', '%d', '%.6f', '%d', '%.6f', '%.6f'};
  header = {'frame', 'x', 'y', 'z', 'heading', 'stepX', 'stepY', 'collided', 'events'};
  formats = {'%d', '%.6f', '%.6f', '%.6f', '%.6f', '%.6f', '%.6f', '%d', '%d'};
  for k = 1:windowCount
    header = [header, strcat(sprintf('w%d_', k), timingNames)]; %#ok<AGROW>
    formats = [formats, timingFormats]; %#ok<AGROW>
  end

  frameLog = struct('file', file, 'eventFile', eventFile, 'windowCount', windowCount, ...
               'rowFormat', [strjoin(formats, ',') '\n'], ...
               'eventFormat', '%d,%d,%d,%d,%d,%d,%.6f\n', ...
               'flushSeconds', flushSeconds, 'flushTimer', tic(), 'frame', 0, ...
               'fid', -1, 'eventFid', -1);
  frameLog.fid = openFile(file, header, []);
  frameLog.eventFid = openFile(eventFile, {'frame', 'window', 'kind', 'code', 'action', ...
                                      'modifiers', 'time'}, frameLog.fid);
end

function fid = openFile(file, header, opened)
  fid = fopen(file, 'w');
  if fid < 0
    if ~isempty(opened)
      fclose(opened);
    end
    error('zelganLogOpen:file', 'cannot create the log file %s', file);
  end
  fprintf(fid, '%s\n', strjoin(header, ','));
end
