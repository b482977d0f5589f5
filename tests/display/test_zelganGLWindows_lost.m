% The X server killed under open windows: the next command raises
% zelganGLWindows:display, which the caller catches, and every later one
% but closing raises it too; cleared, the renderer opens windows on a
% working display (the test's own).  A window whose client is killed
% (xdotool windowkill, as xkill does) loses the renderer its connection
% alike; Octave then ends normally with the renderer in that state.
testDisplay = getenv('DISPLAY');
none = zeros(0, 0);
draw = @() zelganGLWindows(1, [-1 -0.8 5; 1 -0.8 5; 0 0.8 5]', int32([0; 1; 2]), eye(3), ...
                           zeros(2, 0), int32([]), none, 1, 1, 9, 3);
numberFile = fullfile(getenv('ZELGAN_TEST_WORK'), 'server.display');
[status, out] = system(['Xvfb -noreset -nolisten tcp -screen 0 320x240x24 -displayfd 3 ' ...
                        '3>' numberFile ' >/dev/null 2>&1 & echo $!']);
server = str2double(out);
serverEnd = onCleanup(@() system(sprintf('kill -9 %d 2>/dev/null', server)));   % if the test fails early
for attempt = 1:200
  number = strtrim(fileread(numberFile));
  if ~isempty(number), break; end
  pause(0.1);
end
assert(status == 0 && ~isempty(number), 'the X server of the test did not start');
setenv('DISPLAY', [':' number]);
zelganGLWindows(0, [0; 0; 160; 120; 0], 1);
draw();
system(sprintf('kill -9 %d', server));
setenv('DISPLAY', testDisplay);

lost = ['the connection to the display :' number ' was lost'];
assertRaises(draw, 'zelganGLWindows:display', lost);
assertRaises(draw, 'zelganGLWindows:display', lost);
assertRaises(@() zelganGLWindows(5, 1), 'zelganGLWindows:display', lost);
assertRaises(@() zelganGLWindows(0, [0; 0; 160; 120; 0], 1), 'zelganGLWindows:display', ...
             'clear zelganGLWindows');
zelganGLWindows(2);
zelganGLWindows(2);

clear zelganGLWindows
zelganGLWindows(0, [0; 0; 160; 120; 0], 1);
draw();
pixels = zelganGLWindows(5, 1);
assertSameBits(pixels(:, 80, 60), single([0; 0; 1]), 'drawn after clearing the module');

system('xdotool search --name "^Zelgan$" windowkill');
assertRaises(draw, 'zelganGLWindows:display', ['display ' testDisplay ' was lost']);
