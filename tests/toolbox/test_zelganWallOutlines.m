% zelganWallOutlines: border segments moved by the radius to either side,
% the wall's direction, squared radii, posts, and its errors.
walls = [0 0 4 0; 1 1 1 3; 2 2 2 2];
[e, r2, a, b1, b2] = zelganWallOutlines(walls, 0.5);
assertSameBits(e, walls, 'endpoints');
assertSameBits(r2, [0.25; 0.25; 0.25], 'radius2');
assertSameBits(a, [0; pi / 2; 0], 'angle');
assertSameBits(b1, [0 0.5 4 0.5; 0.5 1 0.5 3; 2 2 2 2], 'border1 on the left');
assertSameBits(b2, [0 -0.5 4 -0.5; 1.5 1 1.5 3; 2 2 2 2], 'border2 on the right');

% a diagonal wall: borders parallel to it at the radius, one radius per wall
[~, r2, a, b1, b2] = zelganWallOutlines([0 0 3 4; 0 0 -1 0], [1 2]);
assert(abs(a(1) - atan2(4, 3)) == 0 && a(2) == pi, 'angle of each wall');
assert(max(abs(b1(1, :) - [-0.8 0.6 2.2 4.6])) < 1e-15 && max(abs(b2(1, :) - [0.8 -0.6 3.8 3.4])) < 1e-15, 'diagonal borders');
assertSameBits(r2, [1; 4], 'radius per wall');
[e, r2] = zelganWallOutlines(zeros(0, 4), 0.3);
assert(isequal(size(e), [0 4]) && isequal(size(r2), [0 1]), 'no walls');

assertRaises(@() zelganWallOutlines(walls(:, 1:3), 0.5), 'zelganWallOutlines:shape', 'W x 4');
assertRaises(@() zelganWallOutlines(walls, [1 2]), 'zelganWallOutlines:shape', 'radius');
assertRaises(@() zelganWallOutlines(walls, 0), 'zelganWallOutlines:value', 'positive');
assertRaises(@() zelganWallOutlines(walls, NaN), 'zelganWallOutlines:value', 'positive');
assertRaises(@() zelganWallOutlines([0 0 Inf 0], 1), 'zelganWallOutlines:value', 'finite');
