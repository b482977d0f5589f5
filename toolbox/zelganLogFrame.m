function frameLog = zelganLogFrame(frameLog, timing, pose, step, collided, events, regionChanges)
%ZELGANLOGFRAME Add one frame to a frame log started by zelganLogOpen.
%
%   frameLog = zelganLogFrame(frameLog, timing, pose, step, collided)
%   frameLog = zelganLogFrame(frameLog, timing, pose, step, collided, events)
%   frameLog = zelganLogFrame(frameLog, timing, pose, step, collided, events, regionChanges)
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
%
%   The row goes to the frame table and the events to the event table at
%   once (see zelganLogOpen for the columns).  At most every flushSeconds
%   the files are closed and opened again for appending, which hands all
%   rows written so far to the system.  Nothing is kept in memory, so the
%   call costs the same at every frame however long the run.
%
%   Errors: zelganLogFrame:shape (timing not windowCount x 8 nor empty,
%   events without 6 columns, regionChanges without 2 columns), checked
%   before this frame's rows are written; zelganLogFrame:file (a file cannot be
%   opened again, e.g. its disk was removed).
%
%   See also zelganLogOpen, zelganLogClose, zelganRegionTest, zelganGLWindows.
  % the checks and the event writes sit in branches a plain frame skips:
  % this runs every frame
  if size(timing, 1) ~= frameLog.windowCount || size(timing, 2) ~= 8
    timing = checkedTiming(timing, frameLog.windowCount);
  end
  frameLog.frame = frameLog.frame + 1;
  eventCount = 0;
  if nargin > 5 && ~isempty(events)
    eventCount = writeEvents(frameLog, events);
  end
  if nargin > 6 && ~isempty(regionChanges)
    eventCount = eventCount + writeRegionChanges(frameLog, regionChanges, timing);
  end
  timingRows = timing';
  fprintf(frameLog.fid, frameLog.rowFormat, [frameLog.frame, pose(1:4), step(1:2), collided, eventCount, ...
                                   timingRows(:)']);

  if toc(frameLog.flushTimer) >= frameLog.flushSeconds
    frameLog.fid = reopen(frameLog.fid, frameLog.file);
    frameLog.eventFid = reopen(frameLog.eventFid, frameLog.eventFile);
    frameLog.flushTimer = tic();
  end
end

function fid = reopen(fid, file)
  % closing hands the rows to the system: MATLAB has no fflush for files
  fclose(fid);
  fid = fopen(file, 'a');
  if fid < 0
    error('zelganLogFrame:file', 'cannot open the log file %s again', file);
  end
end

function timing = checkedTiming(timing, windowCount)
  if ~isempty(timing)
    error('zelganLogFrame:shape', 'timing must be %d x 8, one frameTiming row per window', ...
          windowCount);
  end
  timing = NaN(windowCount, 8);
end

function count = writeEvents(frameLog, events)
  if size(events, 2) ~= 6
    error('zelganLogFrame:shape', 'events must have 6 columns, as drawFrame gives them');
  end
  count = size(events, 1);
  fprintf(frameLog.eventFid, frameLog.eventFormat, [repmat(frameLog.frame, 1, count); events']);
end

function count = writeRegionChanges(frameLog, regionChanges, timing)
  if size(regionChanges, 2) ~= 2
    error('zelganLogFrame:shape', 'regionChanges must have 2 columns: region, action');
  end
  % a region is entered or left where the subject stood on screen: at the
  % swap of the frame's first window
  count = size(regionChanges, 1);
  swapTime = NaN;
  if frameLog.windowCount > 0
    swapTime = timing(1, 2);
  end
  fprintf(frameLog.eventFid, frameLog.eventFormat, [repmat([frameLog.frame; 0; 3], 1, count); regionChanges'; ...
                                          zeros(1, count); repmat(swapTime, 1, count)]);
end
