% Screen-space patches drawn by zelganFrameStep: each screen's rectangles
% cover exactly their pixels in their own window, in their colour, over the
% scene, and leave every other pixel as the frame without them draws it; a
% blank frame shows the patches on the background alone and still moves
% the subject.
d.floors = struct('area', [-3 3 -1 8], 'color', [0.3 0.3 0.3; 0.6 0.6 0.6]);
d.walls = struct('from', {[-1 -1], [1 -1]}, 'to', {[-1 8], [1 8]}, 'color', {[0.8 0.2 0.2], [0.2 0.3 0.8]});
world = zelganWorld(d);
width = 160; height = 120;                      % aspect 4/3: x from -4/3 to 4/3
zelganGLWindows(0, [0 width; 0 0; width width; height height; 0 0], 1);
closer = onCleanup(@() zelganGLWindows(2));
zelganGLWindows(4, [0.1 0.1 0.2]);
pose = [0 1 0.6 0.2];

% [left bottom right top] on pixel borders: 1/60 of the height a pixel
patches = {[4/3 - 1/3, -1, 4/3, -1 + 0.4, 1 1 1], ...
           [-1, -1, -0.5, -0.5, 0 1 0; 0.5, 0.5, 1, 1, 1 0 0]};
function mask = covers(rects, width, height)
  % pixels (column, row from the bottom) whose centre a rectangle covers
  [x, y] = ndgrid(((1:width) - 0.5) / height * 2 - width / height, ((1:height) - 0.5) / height * 2 - 1);
  mask = false(width, height);
  for r = 1:size(rects, 1)
    mask = mask | (x > rects(r, 1) & x < rects(r, 3) & y > rects(r, 2) & y < rects(r, 4));
  end
end
function checkWindow(pixels, plain, rects, label)
  mask = covers(rects, size(pixels, 2), size(pixels, 3));
  away = ~reshape(mask, [1 size(mask)]);
  assert(isequal(pixels(:, away(:)), plain(:, away(:))), [label ': a pixel outside the patches changed']);
  for r = 1:size(rects, 1)
    inside = covers(rects(r, :), size(pixels, 2), size(pixels, 3));
    assert(nnz(inside) > 100 && all(all(pixels(:, inside(:)) == single(rects(r, 5:7))')), ...
           sprintf('%s: patch %d is not its colour all over', label, r));
  end
end

screens = struct('projection', {'planar', 'ring'});
[plainPose, hit] = zelganFrameStep(world, pose, [0.1 0.2], screens);
plain = {zelganGLWindows(5, 1), zelganGLWindows(5, 2)};
[patchedPose, patchedHit] = zelganFrameStep(world, pose, [0.1 0.2], ...
                                            struct('projection', {'planar', 'ring'}, 'patches', patches));
assertSameBits([patchedPose, patchedHit], [plainPose, hit], 'the patches change no pose');
for w = 1:2
  checkWindow(zelganGLWindows(5, w), plain{w}, patches{w}, sprintf('world, window %d', w));
end

% a blank frame: the background and the patches, the move guard as before
zelganFrameStep(world, pose, [0 0], screens, [], 'blank');
background = zelganGLWindows(5, 1);
assert(isequal(background, repmat(background(:, 1, 1), [1, width, height])) && any(background(:, 1) > 0), ...
       'blank without patches: the background alone');
[blankPose, blankHit] = zelganFrameStep(world, pose, [0.1 0.2], ...
                                        struct('projection', {'planar', 'ring'}, 'patches', patches), [], 'blank');
assertSameBits([blankPose, blankHit], [plainPose, hit], 'a blank frame moves as a drawn one');
for w = 1:2
  checkWindow(zelganGLWindows(5, w), background, patches{w}, sprintf('blank, window %d', w));
end
% 'world' is the frame without the argument
zelganFrameStep(world, pose, [0.1 0.2], screens, [], 'world');
assert(isequal(zelganGLWindows(5, 2), plain{2}), '''world'' draws the scene');

bad = {[0 0 1 1 1 1], 'shape'; [0 0 1 1 1 1 NaN], 'value'; {1}, 'class'; 'abcdefg', 'class'};
for k = 1:size(bad, 1)
  assertRaises(@() zelganFrameStep(world, pose, [0 0], struct('projection', 'planar', 'patches', bad(k, 1))), ...
               ['zelganFrameStep:' bad{k, 2}], 'screens\(1\).patches');
end
assertRaises(@() zelganFrameStep(world, pose, [0 0], screens, [], 'dark'), 'zelganFrameStep:value', 'show');
