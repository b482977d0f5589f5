function frameLog = zelganLogFrame(frameLog, timing, pose, step, collided, events, regionChanges, labels)
%ZELGANLOGFRAME Add one frame to a frame log started by zelganLogOpen.
%
%   frameLog = zelganLogFrame(frameLog, timing, pose, step, collided)
%   frameLog = zelganLogFrame(frameLog, timing, pose, step, collided, events)
%   frameLog = zelganLogFrame(frameLog, timing, pose, step, collided, events, regionChanges)
%   frameLog = zelganLogFrame(frameLog, timing, pose, step, collided, events, regionChanges, labels)
%
%   frameLog       the struct from zelganLogOpen or the previous call.
%   timing         double windowCount x 8: the frameTiming row of each window,
%                  in window order, as drawFrame returns it; [] when the
%                  renderer gave none (the columns are then NaN).
%   pose           double, 4 values: x, y, z, heading drawn this frame.
%   step           double, 2 values: the step asked of zelganMoveGuard.
%   collided       true when the step met a wall.
%   events         double E x 6: drawFrame's event rows of this frame (of all
%                  windows, stacked in the order they came back); [] or
%                  absent for none.
%   regionChanges  double R x 2: [region, action] rows from zelganRegionTest,
%                  action 1 entered, 0 left; [] or absent for none.
%   labels         double: a value for each of the log's labels (see
%                  zelganLogOpen), such as [trial state]; NaN where absent.
%
%   The row goes to the frame table and the events to the event table at
%   once (see zelganLogOpen for the columns).  At most every flushSeconds
%   the files are closed and opened again for appending, which hands all
%   rows written so far to the system, and the size of each file on disk is
%   checked against the bytes written to it.  Nothing is kept in memory, so
%   the call costs the same at every frame however long the run.
%
%   A write that fails (a full disk, a removed one) raises
%   zelganLogFrame:write at once where the system says so, and at the next
%   hand-over at the latest: within flushSeconds of the first row lost.  The
%   error names the file and the frame, and says up to which frame the rows
%   were handed to the system before; those stay in the file, readable by
%   zelganLogSummary.  The log's files are then closed.
%
%   Errors: zelganLogFrame:value (fewer than 5 inputs, or frameLog not a
%   log struct of zelganLogOpen: the message names the field),
%   zelganLogFrame:shape (timing not windowCount x 8 nor empty, pose not 4
%   numbers, step not 2, collided not one value, events not numbers in 6
%   columns, regionChanges not numbers in 2 columns, labels not one number
%   per label, an input that is not real numbers) and
%   zelganLogFrame:closed (the log was closed, by zelganLogClose or after
%   one of the errors below), all raised before anything is written;
%   zelganLogFrame:write (a row did not reach the disk) and
%   zelganLogFrame:file (a file cannot be opened again, e.g. its disk was
%   removed), after which the log is closed.
%
%   See also zelganLogOpen, zelganLogClose, zelganRegionTest, zelganGLWindows.
  if nargin < 5
    error('zelganLogFrame:value', ['syntax: frameLog = zelganLogFrame(frameLog, timing, pose, step, ' ...
          'collided), frameLog from zelganLogOpen']);
  end
  % this runs every frame: the checks sit in branches a plain frame skips,
  % and a log struct that is not zelganLogOpen's is looked into only once
  % something fails with it.  All that is written is made first, so that a
  % call that fails writes nothing.
  try
    if size(timing, 1) ~= frameLog.windowCount || size(timing, 2) ~= 8
      timing = checkedTiming(frameLog, timing);
    end
    if ~isnumeric(pose) || numel(pose) < 4 || ~isnumeric(step) || numel(step) < 2 || ~isscalar(collided)
      error('zelganLogFrame:shape', 'pose must be 4 numbers, step 2 numbers and collided one value');
    end
    hasEvents = nargin > 5 && ~isempty(events);
    hasRegionChanges = nargin > 6 && ~isempty(regionChanges);
    if hasEvents && (size(events, 2) ~= 6 || ~isnumeric(events))
      error('zelganLogFrame:shape', 'events must have 6 columns, as drawFrame gives them');
    end
    if hasRegionChanges && (size(regionChanges, 2) ~= 2 || ~isnumeric(regionChanges))
      error('zelganLogFrame:shape', 'regionChanges must have 2 columns: region, action');
    end
    if nargin > 7 && (~isnumeric(labels) || numel(labels) ~= numel(frameLog.labels))
      checkLog('zelganLogFrame', frameLog);
      error('zelganLogFrame:shape', 'labels must be %d numbers, one for each of %s', ...
            numel(frameLog.labels), strjoin(frameLog.labels, ', '));
    end
    % a closed log's file ids may since name other files, which must not be
    % written to
    if ~strcmp(fopen(frameLog.fid), frameLog.file)
      closed(frameLog);
    end
    frame = frameLog.frame + 1;
    eventCount = 0;
    if hasEvents || hasRegionChanges
      if ~hasRegionChanges
        regionChanges = [];
      end
      [eventRows, eventCount] = eventText(frameLog, frame, events, regionChanges, timing);
      eventBytes = frameLog.eventBytes + numel(eventRows);
    end
    if nargin < 8
      labels = NaN(1, numel(frameLog.labels));
    end
    timingRows = timing';
    row = sprintf(frameLog.rowFormat, [frame, pose(1:4), step(1:2), collided, eventCount, ...
                                       timingRows(:)', labels(:)']);
    bytes = frameLog.bytes + numel(row);
    % also due when flushSeconds is not a number, which the check then tells
    handOverDue = ~(toc(frameLog.flushTimer) < frameLog.flushSeconds);
    if handOverDue
      % about once a second: the whole struct, as the hand-over uses all of it
      checkLog('zelganLogFrame', frameLog);
      if ~strcmp(fopen(frameLog.eventFid), frameLog.eventFile)
        closed(frameLog);
      end
    end
  catch err
    checkLog('zelganLogFrame', frameLog);
    inputs = {timing, pose, step, collided};
    if nargin > 5
      inputs{5} = events;
    end
    if nargin > 6
      inputs{6} = regionChanges;
    end
    if nargin > 7
      inputs{7} = labels;
    end
    checkInputs(inputs);
    rethrow(err);
  end

  frameLog.frame = frame;
  if eventCount > 0
    written = fwrite(frameLog.eventFid, eventRows);
    if written ~= numel(eventRows) || ~isempty(ferror(frameLog.eventFid))
      failLog(frameLog, 'zelganLogFrame:write', frameLog.eventFile, ...
              writeProblem(frameLog.eventFid, written, eventRows));
    end
    frameLog.eventBytes = eventBytes;
  end
  written = fwrite(frameLog.fid, row);
  if written ~= numel(row) || ~isempty(ferror(frameLog.fid))
    failLog(frameLog, 'zelganLogFrame:write', frameLog.file, writeProblem(frameLog.fid, written, row));
  end
  frameLog.bytes = bytes;

  if handOverDue
    frameLog.fid = handOver(frameLog, frameLog.fid, frameLog.file, frameLog.bytes);
    frameLog.eventFid = handOver(frameLog, frameLog.eventFid, frameLog.eventFile, frameLog.eventBytes);
    frameLog.handedFrame = frameLog.frame;
    frameLog.flushTimer = tic();
  end
end

function closed(frameLog)
  checkLog('zelganLogFrame', frameLog);
  error('zelganLogFrame:closed', ['the frame log %s is closed (by zelganLogClose, or after a write ' ...
        'failed): open a new one with zelganLogOpen'], frameLog.file);
end

function [rows, count] = eventText(frameLog, frame, events, regionChanges, timing)
  % the event table's rows of this frame, its events first
  if ~strcmp(fopen(frameLog.eventFid), frameLog.eventFile)
    closed(frameLog);
  end
  count = 0;
  rows = '';
  % sprintf writes its format once even for no values
  if ~isempty(events)
    count = size(events, 1);
    rows = sprintf(frameLog.eventFormat, [repmat(frame, 1, count); events']);
  end
  if ~isempty(regionChanges)
    count = count + size(regionChanges, 1);
    rows = [rows, sprintf(frameLog.eventFormat, regionRows(frameLog, frame, regionChanges, timing))];
  end
end

function fid = handOver(frameLog, fid, file, bytes)
  [fid, problem] = handOverLog(fid, file, bytes);
  if ~isempty(problem)
    failLog(frameLog, 'zelganLogFrame:write', file, problem);
  end
  if fid < 0
    closeLogFiles(frameLog);
    error('zelganLogFrame:file', 'frame %d: cannot open the log file %s again; the log is closed', ...
          frameLog.frame, file);
  end
end

function timing = checkedTiming(frameLog, timing)
  checkLog('zelganLogFrame', frameLog);
  if ~isempty(timing)
    error('zelganLogFrame:shape', 'timing must be %d x 8, one frameTiming row per window', ...
          frameLog.windowCount);
  end
  timing = NaN(frameLog.windowCount, 8);
end

function checkInputs(inputs)
  % the classes of the inputs given after the log, once a call failed with
  % a log that is right
  names = {'timing', 'pose', 'step', 'collided', 'events', 'regionChanges', 'labels'};
  for k = 1:numel(inputs)
    if ~(isnumeric(inputs{k}) || islogical(inputs{k})) || ~isreal(inputs{k})
      error('zelganLogFrame:shape', '%s must be real numbers or logical', names{k});
    end
  end
end

function problem = writeProblem(fid, written, text)
  problem = ferror(fid);
  if isempty(problem)
    problem = sprintf('%d of %d bytes were written', written, numel(text));
  end
end

function columns = regionRows(frameLog, frame, regionChanges, timing)
  % a region is entered or left where the subject stood on screen: at the
  % swap of the frame's first window
  count = size(regionChanges, 1);
  swapTime = NaN;
  if frameLog.windowCount > 0
    swapTime = timing(1, 2);
  end
  columns = [repmat([frame; 0; 3], 1, count); regionChanges'; ...
             zeros(1, count); repmat(swapTime, 1, count)];
end
