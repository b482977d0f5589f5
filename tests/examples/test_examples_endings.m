% An error inside the demo or an example reaches the caller as itself, same
% identifier and message, after the windows are closed and the X server the
% run started is stopped; a run that ends normally stops its server too.
setenv('DISPLAY', '');                     % each run starts a server of its own
me = getpid();
bare = struct('world', zelganWorld(struct()), 'states', struct('name', 'only'));
stop = @(trial) error('test:stop', 'stopped in trial %d', trial.number);
runs = {
  @() zelganDemo('frames', 30, 'output', '/proc/none', 'quiet', true), @() mkdir('/proc/none')
  @() linearTrack('output', '/proc/none/track'), @() zelganRunSession(bare, 'output', '/proc/none/track')
  @() mazeWalk('steer', 'script', 'watch', stop, 'output', fullfile(getenv('ZELGAN_TEST_WORK'), 'stopped')), ...
  @() stop(struct('number', 1))            % an error in the frame loop
};
for k = 1:size(runs, 1)
  expected = [];
  try
    runs{k, 2}();
  catch expected
  end
  assert(~isempty(expected), 'the error to expect did not happen');
  got = [];
  try
    runs{k, 1}();
  catch got
  end
  name = func2str(runs{k, 1});
  assert(~isempty(got), '%s: no error reached the caller', name);
  assert(strcmp(got.identifier, expected.identifier) && strcmp(got.message, expected.message), ...
         '%s: "%s: %s" reached the caller, not "%s: %s"', name, got.identifier, got.message, ...
         expected.identifier, expected.message);
  assertRaises(@() zelganGLWindows(5, 1), 'zelganGLWindows:closed', 'no window is open');
  assert(isempty(xvfbServersOf(me)), '%s left its X server running', name);
  assert(isempty(getenv('DISPLAY')), '%s left DISPLAY at %s', name, getenv('DISPLAY'));
end

escape = 256;
track = linearTrack('input', [-1; -1; escape], 'output', fullfile(getenv('ZELGAN_TEST_WORK'), 'escaped'));
assert(strcmp(track.ended, 'escape') && track.trials == 0, 'the track ran to its Escape');
assert(isempty(xvfbServersOf(me)) && isempty(getenv('DISPLAY')), 'the track left its X server running');

% The demo's X server killed under its frame loop (once the log holds a few
% rows): the renderer's error reaches the caller, after the frames logged
% were summarised and plotted.
out = fullfile(getenv('ZELGAN_TEST_WORK'), 'lost');
logFile = fullfile(out, 'frames.csv');
system(sprintf(['(for t in $(seq 600); do [ "$(wc -l < %s 2>/dev/null)" -ge 5 ] 2>/dev/null && break; ' ...
                'sleep 0.1; done; s=$(grep -l -z -s "^ZELGAN_XVFB_OWNER=%d:" /proc/[0-9]*/environ); ' ...
                'kill -9 $(echo $s | cut -d/ -f3)) >/dev/null 2>&1 &'], logFile, me));
got = [];
try
  zelganDemo('frames', 3000, 'output', out, 'quiet', true, 'save', []);
catch got
end
assert(~isempty(got) && strcmp(got.identifier, 'zelganGLWindows:display'), ...
       'the lost display did not reach the caller');
summary = zelganLogSummary(logFile);
assert(all([summary.frames] >= 4), 'the frames before the loss are not in the log');
assert(exist(fullfile(out, 'frame-intervals.png'), 'file') == 2, 'the interval plot was not written');
assert(isempty(xvfbServersOf(me)) && isempty(getenv('DISPLAY')), 'the demo left its X server running');

% The windowing library stays on the lost display: the monitor query
% refuses it by name (asked of the dead connection it would crash the
% process), and clearing both modules gives a working display back.
assertRaises(@() zelganScreenLayout(), 'zelganScreenLayout:display', 'was lost');
clear zelganGLWindows zelganScreenLayout
track = linearTrack('input', [-1; -1; escape], 'output', fullfile(getenv('ZELGAN_TEST_WORK'), 'again'));
assert(strcmp(track.ended, 'escape'), 'no session after the modules were cleared');
