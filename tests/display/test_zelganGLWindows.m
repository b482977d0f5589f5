% zelganGLWindows from Octave: two real windows drawn and read back, events
% injected through the X server, misuse that leaves the windows usable.
w = 160; h = 120;
zelganGLWindows(0, [0 300; 0 0; w w; h h; 0 0], 0);
system('xdotool mousemove 40 30');
none = zeros(0, 0);
noLines = int32(zeros(0, 0));

% One triangle around the centre, vertices red, green, blue: filled blue.
xyz = [-1 -0.8 5; 1 -0.8 5; 0 0.8 5]';
rgb = [1 0 0; 0 1 0; 0 0 1]';
tri = int32([0; 1; 2]);
draw = @(window, depth, triangles, colors, sliceLength, indexCount) ...
  zelganGLWindows(1, depth, triangles, colors, zeros(2, 0), noLines, none, window, 1, ...
                  sliceLength, indexCount);

[k1, k2, b1, b2, mods, active, cursor] = draw(1, xyz, tri, rgb, 9, 3);
assertSameBits([k1 k2 b1 b2 mods active], -ones(1, 6), 'no events');
assertSameBits(cursor, [40 30], 'cursor in window 1');
pixels = zelganGLWindows(5, 1);
if ~isa(pixels, 'single') || ~isequal(size(pixels), [3 w h])
  error('test:frame', 'readFrame gave %s %s', class(pixels), mat2str(size(pixels)));
end
assertSameBits(pixels(:, w / 2, h / 2), single([0; 0; 1]), 'third vertex colour');
assertSameBits(pixels(:, 1, 1), single([0; 0; 0]), 'background');

% Bottom row first: a triangle in the bottom-left corner shows at (:, 2, 2).
a = w / h;
corner = [-a -1 1; -a + 0.5 -1 1; -a -0.5 1]';
draw(1, corner, uint32([0; 1; 2]), rgb, 9, 3);
pixels = zelganGLWindows(5, 1);
assertSameBits(pixels(:, 2, 2), single([0; 0; 1]), 'bottom left');
assertSameBits(pixels(:, 2, h - 1), single([0; 0; 0]), 'top left');

% Blending on: a half-transparent red over opaque blue at the same depth.
zelganGLWindows(3, 4);
two = [xyz, xyz];
rgba = [0 0 1 1; 0 0 1 1; 0 0 1 1; 1 0 0 0.5; 1 0 0 0.5; 1 0 0 0.5]';
draw(1, two, int32([0 3; 1 4; 2 5]), rgba, 18, 6);
pixels = zelganGLWindows(5, 1);
if any(abs(double(pixels(:, w / 2, h / 2)) - [0.5; 0; 0.5]) > 1 / 255)
  error('test:blend', 'blended pixel %s', mat2str(pixels(:, w / 2, h / 2)));
end
zelganGLWindows(3, 3);

% Fewer outputs asked for: the state is still reported and cleared.
system('xdotool keydown a');
for round = 1:200
  key = draw(1, xyz, tri, rgb, 9, 3);
  if key == 65, break; end
  pause(0.01);
end
assertSameBits(key, 65, 'key press with one output');
[k1, k2, b1, b2, mods] = draw(1, xyz, tri, rgb, 9, 3);
assertSameBits([k1 mods], [-1 -1], 'cleared after the one-output frame');
system('xdotool keyup a');

% A click in the second window reports slot 1.
system('xdotool mousemove 350 50 click 1');
seen = -ones(1, 6);
for round = 1:200
  [k1, k2, b1, b2, mods, active] = draw(1, xyz, tri, rgb, 9, 3);
  now = [k1 k2 b1 b2 mods active];
  seen(now ~= -1) = now(now ~= -1);
  if seen(4) ~= -1, break; end
  pause(0.01);
end
assertSameBits(seen(3:6), [0 0 0 1], 'click in window 2 (buttons, modifiers, active window)');

% Commands outside 0 to 5 do nothing.
for command = [6, -1, NaN]
  zelganGLWindows(command, 'anything');
end

% Misuse: named errors, and the windows keep drawing.
assertRaises(@() draw(3, xyz, tri, rgb, 9, 3), 'zelganGLWindows:index', 'windowNumber');
assertRaises(@() draw(1, xyz, int32([0; 1; 3]), rgb, 9, 3), 'zelganGLWindows:index', 'vertex 3');
assertRaises(@() draw(1, xyz, tri, rgb(1:2, :), 9, 3), 'zelganGLWindows:shape', '3 or 4 rows');
assertRaises(@() draw(1, xyz, double(tri), rgb, 9, 3), 'zelganGLWindows:class', 'orderedTriangles');
assertRaises(@() zelganGLWindows(1, xyz, tri, rgb, [0 1; 0 1], int32([0 2]), [1 1; 0 0; 0 0], ...
                                 1, 1, 9, 3), 'zelganGLWindows:index', 'point 2');
assertRaises(@() zelganGLWindows(0, zeros(4, 1), 1), 'zelganGLWindows:shape', '5 rows');
assertRaises(@() zelganGLWindows(5, 0), 'zelganGLWindows:index', 'windowNumber');
draw(2, xyz, tri, rgb, 9, 3);
pixels = zelganGLWindows(5, 2);
assertSameBits(pixels(:, w / 2, h / 2), single([0; 0; 1]), 'window 2 after misuse');

% Closed: drawing is an error; opening again works.
zelganGLWindows(2);
assertRaises(@() draw(1, xyz, tri, rgb, 9, 3), 'zelganGLWindows:closed', 'no window is open');
zelganGLWindows(0.9, [0; 0; w; h; 0], 1);
draw(1, xyz, tri, rgb, 9, 3);
pixels = zelganGLWindows(5.99, 1);
assertSameBits(pixels(:, w / 2, h / 2), single([0; 0; 1]), 'after opening again');
zelganGLWindows(2);
