% Two monitors side by side on an X server with the dummy video driver
% (withDisplay.sh --dummy): 800 x 600 on the left, 640 x 480 on its right.
% The primary monitor comes first, then every monitor with the primary one
% leading the list; changing the primary monitor changes both.
function test_zelganScreenLayout_twoMonitors()
  xrandr('--newmode zelganLeft 40.0 800 840 968 1056 600 601 605 628');
  xrandr('--newmode zelganRight 25.2 640 656 752 800 480 490 492 525');
  xrandr('--addmode DUMMY0 zelganLeft');
  xrandr('--addmode DUMMY1 zelganRight');
  xrandr(['--output DUMMY0 --mode zelganLeft --pos 0x0 --primary ' ...
          '--output DUMMY1 --mode zelganRight --pos 800x0']);
  left = [0; 0; 800; 600];
  right = [800; 0; 640; 480];
  assertSameBits(zelganScreenLayout(), int32([left left right]), 'left primary');

  xrandr('--output DUMMY1 --primary');
  assertSameBits(zelganScreenLayout(), int32([right right left]), 'right primary');

  % A window placed on the second monitor draws there.
  zelganGLWindows(0, [right(1:2); 160; 120; 0], 1);
  zelganGLWindows(4, [0 1 0]);
  zelganGLWindows(1, zeros(3, 0), int32(zeros(3, 0)), zeros(3, 0), zeros(2, 0), int32([]), ...
                  zeros(0, 0), 1, 1, 0, 0);
  pixels = zelganGLWindows(5, 1);
  assertSameBits(pixels(:, 80, 60), single([0; 1; 0]), 'window on the right monitor');
  zelganGLWindows(2);
end
