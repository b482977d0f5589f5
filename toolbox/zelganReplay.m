function [images, frames] = zelganReplay(folder, varargin)
%ZELGANREPLAY Draw a session's frames again from its session folder.
%
%   zelganReplay(folder)
%   zelganReplay(folder, name, value, ...)
%   [images, frames] = zelganReplay(...)
%
%   folder   a session folder of zelganRunSession: frames.csv gives each
%            frame's pose, trial and state; world.mat the worlds, the
%            screens and the windows; trials.csv each trial's condition,
%            and so its world; session.json what each state shows.
%   Options (name, value):
%     'frames'  the frames to draw, distinct numbers of frames.csv's rows
%               (default all of them), drawn in the order given.
%     'images'  a folder (made if missing) to write each frame's windows to
%               as PNG files, frame<frame>-window<window>.png.
%
%   Each frame is drawn as the session drew it: the trial's world (or a
%   blank screen in a state that shows one) from the pose logged, in every
%   window, with the session's screens, in windows of its windowParams
%   (without a display on Linux, in a private X server, zelganStartXvfb).
%   The frame table keeps the pose drawn to the last bit, so a frame comes
%   out as it was read back during the session, bit for bit, but for the
%   patches (the photodiode's): they are not in the frame log and are not
%   drawn.
%
%   images   cell, one row per frame and a column per window: the pixels as
%            zelganGLWindows(5, window) reads them (single, 3 x width x
%            height).  Asked for only: every frame's pixels are kept, so
%            ask for a few frames, or write them to 'images'.
%   frames   the frames drawn.
%
%   A trial without a row in trials.csv (the session stopped during it) is
%   drawn in its world when every condition has the same one; otherwise
%   its frames cannot be drawn and are refused.
%
%   Errors: zelganReplay:arguments (no folder, options not in name, value
%   pairs, an unknown option), zelganReplay:class and zelganReplay:shape
%   (an option's value of the wrong kind or size), zelganReplay:value (a
%   frame that is not in the log or named twice, the images folder cannot
%   be made), zelganReplay:file (a file of
%   the session is missing or is not what zelganRunSession writes, a
%   frame's trial or state unknown to it); zelganLogSummary:file and
%   zelganLogSummary:row for frames.csv, zelganWriteImage:file,
%   zelganStartXvfb:start, and the renderer's (zelganGLWindows:,
%   zelganFrameStep:) as they are.
%
%   Example:
%     session = zelganRunSession(task, 'output', 'track1');
%     zelganReplay('track1', 'frames', 1:10:200, 'images', 'track1/images');
%
%   See also zelganRunSession, zelganLogSummary, zelganFrameImage.
  if nargin < 1 || ~ischar(folder) || isempty(folder) || size(folder, 1) ~= 1
    error('zelganReplay:arguments', 'syntax: zelganReplay(folder, name, value, ...), folder a session folder');
  end
  session = readSession(folder);
  options = replayOptions(varargin, size(session.poses, 1));
  frames = options.frames;
  if ~isempty(options.images) && ~exist(options.images, 'dir') && ~mkdir(options.images)
    error('zelganReplay:value', 'cannot make the folder %s', options.images);
  end
  drawn = cell(numel(frames), 1);
  for k = 1:numel(frames)
    drawn{k} = frameScene(session, frames(k));
  end

  windowParams = session.windows;
  if isempty(getenv('DISPLAY')) && isunix() && ~ismac()
    screenSize = max(windowParams(1:2, :) + windowParams(3:4, :), [], 2)';
    closer = onCleanup(zelganStartXvfb(screenSize(1), screenSize(2)));   % the windows, then the server
  else
    closer = onCleanup(@() zelganGLWindows(2)); %#ok<NASGU>
  end
  zelganGLWindows(0, windowParams, 1);
  windows = numel(session.screens);
  images = cell(numel(frames), windows * (nargout > 0));
  for k = 1:numel(frames)
    pose = session.poses(frames(k), :);
    % a step of none draws the pose given; were the move guard to push it
    % off, the frame would not be the one shown
    if ~isequal(zelganFrameStep(drawn{k}.world, pose, [0 0], session.screens, [], drawn{k}.show), pose)
      error('zelganReplay:file', 'frame %d: the pose logged lies where the world''s walls do not let it', frames(k));
    end
    for w = 1:windows
      pixels = zelganGLWindows(5, screenWindow(session.screens, w));
      if nargout > 0
        images{k, w} = pixels;
      end
      if ~isempty(options.images)
        zelganWriteImage(zelganFrameImage(pixels), ...
                         fullfile(options.images, sprintf('frame%d-window%d.png', frames(k), w)));
      end
    end
  end
end

function options = replayOptions(pairs, frameCount)
  % the count is looked at before any value, as many as a range can hold
  options = zelganOptions('zelganReplay', pairs, {
    'frames', 1:frameCount, 'number', @(f) isvector(f) && numel(f) <= frameCount, ...
        @(f) all(f >= 1 & f <= frameCount & f == round(f)) && numel(unique(f)) == numel(f), ...
        sprintf('distinct frame numbers of the log, 1 to %d', frameCount)
    'images', '', 'text', [], [], 'a folder name'});
  options.frames = options.frames(:)';
end

function session = readSession(folder)
  % everything a frame needs, read and checked before a window opens
  names = {'frames.csv', 'world.mat', 'trials.csv', 'session.json'};
  for name = names
    if ~exist(fullfile(folder, name{1}), 'file')
      error('zelganReplay:file', '%s has no %s: it is not a session folder of zelganRunSession', folder, name{1});
    end
  end
  [~, ~, table] = zelganLogSummary(fullfile(folder, 'frames.csv'));
  header = strsplit(strtok(fileread(fullfile(folder, 'frames.csv')), sprintf('\n')), ',');
  if ~isequal(header(end - 1:end), {'trial', 'state'})
    error('zelganReplay:file', '%s has no trial and state columns: not a session''s frame table', ...
          fullfile(folder, 'frames.csv'));
  end
  session.poses = table(:, 2:5);
  session.trials = table(:, end - 1);
  session.states = table(:, end);

  file = fullfile(folder, 'world.mat');
  try
    saved = load(file);
  catch err
    error('zelganReplay:file', 'cannot read %s: %s', file, err.message);
  end
  if ~all(isfield(saved, {'worlds', 'conditionWorld', 'screens', 'windows'})) || ~iscell(saved.worlds) || ...
     ~all(ismember(saved.conditionWorld, 1:numel(saved.worlds))) || ~isstruct(saved.screens) || ...
     ~isnumeric(saved.windows) || size(saved.windows, 2) < numel(saved.screens)
    error('zelganReplay:file', '%s is not the world file of zelganRunSession', file);
  end
  [session.worlds, session.conditionWorld, session.screens, session.windows] = ...
      deal(saved.worlds, saved.conditionWorld, saved.screens, saved.windows);

  file = fullfile(folder, 'session.json');
  try
    about = jsondecode(fileread(file));
  catch err
    error('zelganReplay:file', 'cannot read %s: %s', file, err.message);
  end
  show = {};
  if isfield(about, 'show')
    show = about.show;
  end
  if ischar(show)
    show = {show};
  end
  if ~iscellstr(show) || isempty(show) || ~all(ismember(show, {'world', 'blank'}))
    error('zelganReplay:file', '%s does not say what each state shows', file);
  end
  session.show = show;

  file = fullfile(folder, 'trials.csv');
  [trialRows, columns] = readTrials(file);
  session.trialCondition = NaN(1, max([session.trials; 0]));
  numbers = trialRows(:, strcmp(columns, 'trial'));
  known = numbers >= 1 & numbers <= numel(session.trialCondition);
  session.trialCondition(numbers(known)) = trialRows(known, strcmp(columns, 'condition'));
end

function [rows, columns] = readTrials(file)
  text = fileread(file);
  ends = find(text == sprintf('\n'));
  columns = {};
  if ~isempty(ends)
    columns = strsplit(text(1:ends(1) - 1), ',');
  end
  if ~all(ismember({'trial', 'condition'}, columns))
    error('zelganReplay:file', '%s is not a trials table of zelganRunSession', file);
  end
  % a last row without its line end was cut short and is left out
  values = sscanf(strrep(text(ends(1) + 1:ends(end)), ',', ' '), '%f');
  if mod(numel(values), numel(columns)) ~= 0 || numel(values) ~= numel(columns) * (numel(ends) - 1)
    error('zelganReplay:file', '%s has a row that is not numbers in its columns', file);
  end
  rows = reshape(values, numel(columns), [])';
end

function scene = frameScene(session, frame)
  % the world and what shows in a frame, from its trial and state
  [trial, state] = deal(session.trials(frame), session.states(frame));
  if ~(state >= 1 && state <= numel(session.show) && state == round(state) && trial >= 1 && trial == round(trial))
    error('zelganReplay:file', 'frame %d: trial %g, state %g, not a trial and state of the session', ...
          frame, trial, state);
  end
  row = session.trialCondition(trial);
  if isnan(row) && all(session.conditionWorld == session.conditionWorld(1))
    row = 1;
  end
  if ~(row >= 1 && row <= numel(session.conditionWorld))
    error('zelganReplay:file', ['frame %d: trial %d has no condition in trials.csv (the session stopped ' ...
          'in it?), and the worlds differ by condition'], frame, trial);
  end
  scene = struct('world', session.worlds{session.conditionWorld(row)}, 'show', session.show{state});
end

function window = screenWindow(screens, k)
  % the window a screen was drawn in: its window field, else its position
  window = k;
  if isfield(screens, 'window') && ~isempty(screens(k).window)
    window = screens(k).window;
  end
end
