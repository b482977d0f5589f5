% The refresh period of a window without a rate of its own is that of the
% monitor under its centre, on an X server with the dummy video driver
% (withDisplay.sh --dummy): 800 x 600 at 60 Hz on the left, 640 x 480 at
% 75 Hz on its right.
function test_zelganGLWindows_monitorRates()
  xrandr('--newmode zelganLeft60 40.0 800 840 968 1056 600 601 605 628');
  xrandr('--newmode zelganRight75 31.5 640 656 720 840 480 481 484 500');
  xrandr('--addmode DUMMY0 zelganLeft60');
  xrandr('--addmode DUMMY1 zelganRight75');
  xrandr(['--output DUMMY0 --mode zelganLeft60 --pos 0x0 --primary ' ...
          '--output DUMMY1 --mode zelganRight75 --pos 800x0']);

  % centres on the left monitor, on the left although the window reaches
  % over the right one, on the right, and below the right one on no monitor
  x = [100 700 740 900];
  y = [100 100 100 500];
  expected = [1 / 60, 1 / 60, 1 / 75, NaN];
  n = numel(x);
  zelganGLWindows(0, [x; y; 160 * ones(1, n); 120 * ones(1, n); zeros(1, n)], 1);
  for window = 1:n
    [~, ~, ~, ~, ~, ~, ~, timing] = zelganGLWindows(1, zeros(3, 0), int32(zeros(3, 0)), ...
        zeros(3, 0), zeros(2, 0), int32([]), zeros(0, 0), window, 1, 0, 0);
    assertSameBits(timing(5), expected(window), sprintf('refresh period of window %d', window));
  end
  zelganGLWindows(2);
end
