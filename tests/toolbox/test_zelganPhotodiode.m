% The photodiode patch drawn over a scene that fills the window, read back:
% white on odd frames, black on even ones, in each corner, of its size,
% and only in the window drawn with it.
width = 80;
height = 60;
aspect = width / height;
zelganGLWindows(0, [0 100; 0 0; width width; height height; 0 0], 1);
closer = onCleanup(@() zelganGLWindows(2));

% a red square over the whole window at depth 5, in two views
wall = [-aspect -1 5; aspect -1 5; aspect 1 5; -aspect 1 5]';
depthCoords = cat(3, wall, wall);
sceneTriangles = int32([0 1 2; 0 2 3]');
colors = repmat([1; 0; 0], 1, 4);
side = 0.5;                          % a quarter of the height: 15 pixels
patchPixels = side / 2 * height;
corners = {'top-left', 1, 1; 'top-right', 1, width; 'bottom-left', height, 1; ...
           'bottom-right', height, width};
for frame = 1:4
  corner = corners(frame, :);
  [v, t, c] = zelganPhotodiode(aspect, corner{1}, side, mod(frame, 2), 4);
  coords = depthCoords;
  coords(:, 5:8, 1) = v;
  triangles = cat(3, sceneTriangles, sceneTriangles);
  triangles(:, 3:4, 1) = t;
  rgb = [colors, c];
  for window = 1:2
    zelganGLWindows(1, coords, triangles, rgb, zeros(2, 0), int32([]), zeros(0, 0), ...
                    window, window, 3 * 8, 3 * 4);
  end
  image = zelganFrameImage(zelganGLWindows(5, 1));
  % the patch's pixels: a square from the corner, of the size asked
  rows = corner{2} + sign(height / 2 - corner{2}) * (0:patchPixels - 1);
  columns = corner{3} + sign(width / 2 - corner{3}) * (0:patchPixels - 1);
  patch = image(rows, columns, :);
  assert(all(patch(:) == mod(frame, 2)), 'frame %d: %s patch not %d', frame, corner{1}, mod(frame, 2));
  outside = image;
  outside(rows, columns, :) = NaN;
  red = cat(3, ones(height, width), zeros(height, width), zeros(height, width));
  assert(isequal(isnan(outside) | outside == red, true(height, width, 3)), ...
         'frame %d: the scene changed outside the patch', frame);
  other = zelganFrameImage(zelganGLWindows(5, 2));
  assert(all(all(other(:, :, 1) == 1 & other(:, :, 2) == 0)), 'frame %d: patch in window 2', frame);
end

assertRaises(@() zelganPhotodiode(aspect, 'middle', side, 1, 0), 'zelganPhotodiode:value', 'corner');
assertRaises(@() zelganPhotodiode(aspect, 'top-left', 0, 1, 0), 'zelganPhotodiode:value', 'side');
