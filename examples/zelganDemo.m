function result = zelganDemo(varargin)
%ZELGANDEMO The Zelgan engine demo: a complete frame loop through a small maze.
%
%   zelganDemo                     scripted walk, shown in two windows
%   zelganDemo('steer', 'keyboard') steer with the arrow keys (needs a display)
%   result = zelganDemo(name, value, ...)
%
%   Options:
%     'frames'    number of frames (default 480; with keyboard steering, until
%                 Escape or a close request).  The scripted route repeats
%                 (out and back), so any number can be asked for: an hour
%                 at 60 Hz is zelganDemo('frames', 216000).
%     'curved'    the second window's screen: 'ring' (toroidal, default) or
%                 'funnel' (conical mirror)
%     'steer'     'script' (default) or 'keyboard'
%     'save'      frame numbers to save as PNG files (default: first, middle,
%                 last); the last frame shown is saved too
%     'output'    folder of the PNG files, the frame log and the interval
%                 plot (default build/demo)
%     'quiet'     true: print only the timing summary and table
%     'rig'       a rig file (zelganSaveRig): its curved screen ('ring' or
%                 'funnel') and constants, its flat view's focal and, when it
%                 has two windows, its window layout (with the swap
%                 intervals 1 and 0 where it gives none).  A rig naming its
%                 windows' roles has one flat and one curved window, in
%                 either order, each opened at its own place.
%   An unknown option is zelganDemo:arguments; a wrong value
%   zelganDemo:class, zelganDemo:shape or zelganDemo:value, naming it.
%
%   The maze is a zelganWorld (examples/demoWorld.m).  Every frame runs the
%   whole chain, written out as zelganFrameStep runs it so that each stage
%   is timed: zelganMoveGuard -> zelganEyeSpace ->
%   mapPlanarRing (or mapPlanarFunnel) -> zelganFaceCull -> zelganFaceNearest
%   (with the draw order) -> zelganFaceSequence -> zelganDepthStamp -> zelganGLWindows
%   drawFrame, once for the planar window and once for the curved one, each
%   with a status line (zelganStatusText).  The windows follow the multi-screen
%   recipe (zelganWindowLayout): the planar window, drawn first, waits for
%   the refresh and the curved one does not, so two windows keep the
%   monitor's rate.  A photodiode patch (zelganPhotodiode) in the planar
%   window's lower right corner is white on odd frames and black on even
%   ones.  Every frame is logged (zelganLogFrame) with both windows' swap
%   timing, the pose, the step, collisions, key and button events and the
%   entries into and exits from two floor regions, "start" and "goal".
%   The loop ends after the frames, on Escape or on a close request; the
%   windows are closed, the timing summary of both windows and a table of
%   the median time per stage and frame are printed, and the output folder
%   holds frames.csv, frames-events.csv and frame-intervals.png.  An error
%   in the loop (the display lost, for one) ends it too: the windows are
%   closed, the summary of the frames logged is printed and the plot
%   written, and then the error reaches the caller as it was.
%
%   result holds positions (2 x F, after each frame), collisions (1 x F),
%   savedFiles, the stage timing (stageNames, medianSeconds), the timing
%   summary (summary, one element per window, see zelganLogSummary) and the
%   files logFile, eventFile and plotFile.
%
%   Without a display (no DISPLAY set, on Linux) the demo starts its own X
%   server, zelganStartXvfb, and draws there: the saved PNG frames show what
%   the windows held.  The server is stopped on every way out, after the
%   windows are closed.
%
%   Run it with ./zelgan demo, or from MATLAB or Octave with the built
%   modules, the toolbox folder and this folder on the path.

  opts = demoOptions(varargin{:});
  world = demoWorld();
  o = world.outlines;
  textTable = zelganTextTable(zelganStrokeFont());
  rig = struct('screen', opts.curved, 'constants', [], 'focal', 1, 'windowParams', []);
  if ~isempty(opts.rig)
    rig = flatThenCurved(zelganLoadRig(opts.rig));
    opts.curved = ternary(strcmp(rig.screen, 'planar'), opts.curved, rig.screen);
  end
  project = @mapPlanarRing;
  if strcmp(opts.curved, 'funnel')
    project = @mapPlanarFunnel;
  end
  N = size(world.vertices, 2);
  T = size(world.triangles, 2);

  % on every way out, an error included: the windows closed, then the X
  % server the demo started stopped, and the error passed on as it was
  if isempty(getenv('DISPLAY')) && isunix() && ~ismac()
    if strcmp(opts.steer, 'keyboard')
      error('zelganDemo:display', 'keyboard steering needs a display');
    end
    ending = onCleanup(zelganStartXvfb(1280, 800));
  else
    ending = onCleanup(@() zelganGLWindows(2));
  end

  % two 4:3 windows side by side on the first monitor, asked for before
  % opening; the planar window, drawn first in every frame, waits for the
  % refresh
  monitors = zelganScreenLayout();
  width = min(640, floor(double(monitors(3, 2)) / 2));
  windowParams = zelganWindowLayout(monitors, 'monitors', 1, 'split', 2, ...
                                    'size', [width, floor(width * 3 / 4)]);
  if size(rig.windowParams, 2) == 2
    windowParams = zelganRigWindows(rig);
    if size(windowParams, 1) < 6
      windowParams(6, :) = [1 0];
    end
  end
  aspect = windowParams(3, 1) / windowParams(4, 1);
  zelganGLWindows(0, windowParams, 1);
  zelganGLWindows(4, [0.55 0.7 0.9]);

  if ~exist(opts.output, 'dir')
    mkdir(opts.output);
  end
  frameLog = zelganLogOpen(fullfile(opts.output, 'frames.csv'), 2);
  logCloser = onCleanup(@() zelganLogClose(frameLog));
  regions = zelganRegions({struct('name', 'start', 'center', world.start(1:2), 'radius', 0.5), ...
                           struct('name', 'goal', 'center', world.goal, 'radius', 1)});
  inside = [];
  % the route out and back again, repeated for as many frames as asked
  route = [world.route, world.route(:, end - 1:-1:2)];
  % the photodiode's vertices and colours follow the scene's in slice 1
  colors = [world.colors, zeros(3, 4)];

  stageNames = {'zelganMoveGuard', 'zelganEyeSpace', func2str(project), 'zelganFaceCull', ...
                'zelganFaceNearest', 'zelganFaceSequence', 'zelganDepthStamp', ...
                'status text', 'drawFrame x2'};
  seconds = zeros(numel(stageNames), min(opts.frames, 1024));
  pose = world.pose;
  waypoint = 2;
  stalled = 0;
  held = [];
  events = zeros(0, 6);
  keyPressed = zeros(1, 2);
  timing = zeros(2, 8);
  viewEvents = cell(1, 2);
  collisions = 0;
  savedFiles = {};
  if ~opts.quiet
    fprintf('Zelgan demo: %d vertices, %d triangles, %d walls and posts, curved screen: %s\n', ...
            N, T, size(world.walls, 1), opts.curved);
  end

  frame = 0;
  stopped = [];
  try
    while frame < opts.frames
      frame = frame + 1;
      t = zeros(numel(stageNames), 1);

      if strcmp(opts.steer, 'keyboard')
        [pose(4), step, held] = zelganKeyboardSteer(pose(4), held, events);
      else
        [pose(4), step, waypoint, stalled] = scriptedStep(pose, route, waypoint, stalled);
      end
      tic;
      [dp, collided] = zelganMoveGuard(pose(1:2), step, o.endpoints, o.radius2, o.angle, o.border1, o.border2, ...
                                       world.moveResolution);
      t(1) = toc;
      pose(1:2) = pose(1:2) + dp;
      collisions = collisions + collided;
      stalled = (stalled + 1) * (norm(dp) < 0.3 * norm(step));

      tic; [eyeVertices, vertexDistances] = zelganEyeSpace(world.vertices, pose); t(2) = toc;
      tic; screenCoords = project(eyeVertices, rig.constants, rig.focal); t(3) = toc;
      tic; visibleTriangles = zelganFaceCull(world.triangles, screenCoords, 2, N, world.enabled); t(4) = toc;
      % the draw order is sort(nearestDistances, 'descend')'s: far ones first
      tic; [~, drawOrder] = zelganFaceNearest(vertexDistances, world.triangles); t(5) = toc;
      tic; orderedTriangles = zelganFaceSequence(visibleTriangles, T, 2, drawOrder); t(6) = toc;
      tic; depthCoords = zelganDepthStamp(screenCoords, vertexDistances, N, 2); t(7) = toc;

      tic;
      status = sprintf('FRAME %d  X %.2f  Y %.2f  HITS %d', frame, pose(1), pose(2), collisions);
      text = zelganStatusText(textTable, status, 0.05, [-aspect + 0.05, 0.9], [1 1 0.2]);
      t(8) = toc;

      % the photodiode patch after the scene in the planar view (slice 1);
      % the curved view gets four unused vertices and two empty triangles
      [patch, patchTriangles, colors(:, N + (1:4))] = zelganPhotodiode(aspect, 'bottom-right', ...
                                                                       0.2, mod(frame, 2), N);
      depthCoords(:, N + (1:4), 1) = patch;
      orderedTriangles(:, T + (1:2), 1) = patchTriangles;

      tic;
      for view = 1:2
        [keyPressed(view), ~, ~, ~, ~, ~, ~, timing(view, :), viewEvents{view}] = zelganGLWindows(1, ...
            depthCoords, orderedTriangles, colors, text.vertices, text.indices, text.colors, ...
            view, view, 3 * (N + 4), 3 * (T + 2));
      end
      t(9) = toc;
      if frame > size(seconds, 2)
        seconds(:, 2 * frame) = 0;             % room doubled: rarely, never per frame
      end
      seconds(:, frame) = t;
      events = [viewEvents{1}; viewEvents{2}];
      [inside, changes] = zelganRegionTest(regions, pose, inside);
      frameLog = zelganLogFrame(frameLog, timing, pose, step, collided, events, changes);

      if any(frame == opts.save)
        savedFiles = [savedFiles, saveFrames(opts.output, frame)]; %#ok<AGROW>
      end
      if ~opts.quiet && (mod(frame, 20) == 0 || collided)
        fprintf('frame %4d  x %6.2f  y %6.2f  heading %6.2f  triangles kept: planar %4d, %s %4d%s\n', ...
                frame, pose(1), pose(2), pose(4), keptTriangles(orderedTriangles, 1) - 2, opts.curved, ...
                keptTriangles(orderedTriangles, 2), ternary(collided, '  wall: slid', ''));
      end
      if ~opts.quiet
        for k = 1:size(changes, 1)
          fprintf('frame %4d  %s region "%s"\n', frame, ternary(changes(k, 2), 'entered', 'left'), ...
                  regions.names{changes(k, 1)});
        end
      end
      if any(keyPressed == 256)                % Escape, or a window asked to close
        break;
      end
    end
  catch stopped                              % the display lost, or any other error
  end
  if isempty(stopped) && ~isempty(opts.save) && ~any(frame == opts.save)
    savedFiles = [savedFiles, saveFrames(opts.output, frame)];   % the last frame shown
  end
  zelganGLWindows(2);                        % the windows go now, the X server with the demo
  clear logCloser;
  % the frames logged are summarised also when an error stopped the run;
  % then the error goes on as it was
  plotFile = fullfile(opts.output, 'frame-intervals.png');
  try
    zelganLogPlot(frameLog, plotFile);
    [summary, summaryText, table] = zelganLogSummary(frameLog);
    fprintf('\nFrame timing of the two windows:\n%s', summaryText);
  catch reportError
    if isempty(stopped)
      rethrow(reportError);
    end
  end
  if ~isempty(stopped)
    rethrow(stopped);
  end

  seconds = seconds(:, 1:frame);
  medianSeconds = median(seconds, 2);
  fprintf('\nMedian time per frame and stage over %d frames:\n', size(seconds, 2));
  for k = 1:numel(stageNames)
    fprintf('  %-20s %9.1f us\n', stageNames{k}, 1e6 * medianSeconds(k));
  end
  fprintf('  %-20s %9.1f us\n', 'whole frame', 1e6 * median(sum(seconds, 1)));
  for file = [savedFiles, {frameLog.file, frameLog.eventFile, plotFile}]
    fprintf('saved %s\n', file{1});
  end

  if nargout > 0
    result = struct('positions', table(:, 2:3)', 'collisions', table(:, 8)' == 1, ...
                    'savedFiles', {savedFiles}, 'stageNames', {stageNames}, ...
                    'medianSeconds', medianSeconds, 'summary', summary, 'logFile', frameLog.file, ...
                    'eventFile', frameLog.eventFile, 'plotFile', plotFile);
  end
end

function opts = demoOptions(varargin)
  here = fileparts(mfilename('fullpath'));
  [opts, given] = zelganOptions('zelganDemo', varargin, {
    'frames', 480, 'number', 1, @(v) v >= 1 && v == round(v), 'a whole number of frames >= 1, or Inf'
    'curved', 'ring', 'text', [], @(v) any(strcmp(v, {'ring', 'funnel'})), '''ring'' or ''funnel'''
    'steer', 'script', 'text', [], @(v) any(strcmp(v, {'script', 'keyboard'})), '''script'' or ''keyboard'''
    'save', [], 'number', [], @(v) all(v(:) >= 1 & v(:) == round(v(:))), 'frame numbers'
    'output', fullfile(fileparts(here), 'build', 'demo'), 'text', [], @(v) ~isempty(v), 'a folder name'
    'quiet', false, 'number', 1, @(v) v == 0 || v == 1, 'true or false'
    'rig', '', 'text', [], [], 'a rig file'});
  if strcmp(opts.steer, 'keyboard') && ~any(strcmp(given, 'frames'))
    opts.frames = Inf;
  end
  if ~any(strcmp(given, 'save')) && isfinite(opts.frames)
    opts.save = unique([1, ceil(opts.frames / 2), opts.frames]);
  end
end

function rig = flatThenCurved(rig)
  % a rig naming its windows' roles as the demo draws it, the flat view in
  % window 1 and the curved one in window 2, each at its window's place
  if ~isfield(rig, 'windows')
    return;
  end
  w = rig.windows;
  flat = find(strcmp({w.role}, 'flat'));
  curved = find(~strcmp({w.role}, 'flat'));
  if numel(flat) ~= 1 || numel(curved) ~= 1
    error('zelganDemo:value', 'the demo draws a rig of one flat and one curved window, not of %s', ...
          strjoin({w.role}, ', '));
  end
  rig = struct('screen', w(curved).role, 'constants', w(curved).constants, 'focal', w(flat).focal, ...
               'windowParams', [w(flat).place, w(curved).place], 'world', rig.world, ...
               'bodyRadius', rig.bodyRadius, 'notes', rig.notes);
end

function [heading, step, waypoint, stalled] = scriptedStep(pose, route, waypoint, stalled)
  % walk towards the next waypoint, turning at most 0.1 rad per frame; a
  % waypoint the walls keep out of reach is given up after 40 frames; after
  % the last one the route starts again
  heading = pose(4);
  step = [0 0];
  toTarget = route(:, waypoint)' - pose(1:2);
  if norm(toTarget) < 0.15 || stalled > 40
    waypoint = mod(waypoint, size(route, 2)) + 1;
    stalled = 0;
    return;
  end
  wanted = atan2(-toTarget(1), toTarget(2));     % looking along (-sin, cos)
  turn = mod(wanted - heading + pi, 2 * pi) - pi;
  heading = heading + max(-0.1, min(0.1, turn));
  step = zelganHeadingStep(heading, 0.06 * (abs(turn) < 0.5));
end

function files = saveFrames(folder, frame)
  files = cell(1, 2);
  names = {'planar', 'curved'};
  for view = 1:2
    files{view} = fullfile(folder, sprintf('frame%04d-%s.png', frame, names{view}));
    zelganWriteImage(double(zelganFrameImage(zelganGLWindows(5, view))), files{view});
  end
end

function n = keptTriangles(orderedTriangles, view)
  slice = orderedTriangles(:, :, view);
  n = sum(any(slice ~= 0, 1));
end

function s = ternary(condition, yes, no)
  if condition, s = yes; else, s = no; end
end
