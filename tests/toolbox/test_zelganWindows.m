% The renderer's commands by name: each window's slice drawn with the
% counts taken from the arrays gives the pixels of the direct call, with
% and without a text overlay; blending, background, close.
windows = zelganWindows();
% both swapping with interval 1: the five rows every renderer takes
windows.open(zelganWindowLayout(zelganScreenLayout(), 'split', 2, 'size', [64 48], 'swapInterval', 1));
closer = onCleanup(windows.close);
windows.background([0 0 0.5]);

% slice 1 a red triangle on the left, slice 2 a green one on the right
a = 64 / 48;
depthCoords = cat(3, [-a -1 1; 0 -1 1; -a 1 1]', [0 -1 1; a -1 1; a 1 1]');
triangles = int32(repmat([0; 1; 2], [1 1 2]));
colors = [1 0 0; 1 0 0; 0 1 0]';
overlay = struct('vertices', [], 'indices', [], 'colors', []);
[overlay.vertices, overlay.indices, overlay.colors] = ...
    zelganStrokeText(zelganStrokeFont(), 'ZELGAN', 0.2, [-1 0.5], [1 1 0]);
for view = 1:2
  windows.draw(view, view, depthCoords, triangles, colors, overlay);
  named = windows.read(view);
  zelganGLWindows(1, depthCoords, triangles, colors, overlay.vertices, overlay.indices, ...
                  overlay.colors, view, view, 9, 3);
  assertSameBits(named, zelganGLWindows(5, view), sprintf('window %d with text', view));
  [key, ~, ~, ~, ~, ~, cursor] = windows.draw(view, view, depthCoords, triangles, colors, windows.noOverlay);
  assert(key == -1 && numel(cursor) == 2, 'drawFrame''s outputs');
  named = windows.read(view);
  zelganGLWindows(1, depthCoords, triangles, colors, zeros(2, 0), int32([]), zeros(0, 0), view, view, 9, 3);
  assertSameBits(named, zelganGLWindows(5, view), sprintf('window %d without text', view));
end
assert(all(abs(named(:, 2, 2) - [0; 0; 0.5]) < 0.01), 'background');
assertSameBits(named(:, 63, 2), single([0; 1; 0]), 'slice 2 in window 2');

% half-transparent white over the background once blending is on
windows.blending(true);
windows.draw(1, 1, depthCoords, triangles, [ones(3, 3); 0.5 0.5 0.5], windows.noOverlay);
pixel = windows.read(1);
pixel = pixel(:, 2, 2);
assert(all(abs(pixel - [0.5; 0.5; 0.75]) < 0.01), 'blended %s', mat2str(pixel));
windows.close();
assertRaises(@() windows.read(1), 'zelganGLWindows:closed', 'no window');
