% An error inside the demo or an example reaches the caller as itself, same
% identifier and message, after the windows are closed and the X server the
% run started is stopped; a run that ends normally stops its server too.
setenv('DISPLAY', '');                     % each run starts a server of its own
me = getpid();
runs = {
  @() zelganDemo('frames', 30, 'output', '/proc/none', 'quiet', true), @() mkdir('/proc/none')
  @() linearTrack(30, '/proc/none/track.csv'), @() zelganLogOpen('/proc/none/track.csv', 2)
  @() mazeWalk({30}), @() 1:{30}           % an error in the frame loop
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

maze = mazeWalk(3);
assert(size(maze.positions, 2) == 3, 'the walk ran its frames');
assert(isempty(xvfbServersOf(me)) && isempty(getenv('DISPLAY')), 'the walk left its X server running');
