% zelganMoveGuard from Octave: bit for bit against the rule written in Octave
% on random steps through a small maze in both modes and through a larger
% one, the worked situations with outlines from zelganWallOutlines, the
% outputs created and the errors.
1;
function expectReference(pos, dp, e, r2, a, b1, b2, res, label)
  [step, hit] = zelganMoveGuard(pos, dp, e, r2, a, b1, b2, res);
  [wantStep, wantHit] = moveGuardReference(pos, dp, e, r2, a, b1, b2, res);
  assertSameBits(step, wantStep, label);
  assertSameBits(hit, logical(wantHit), [label ', collision']);
end

walls = [0 0 8 0; 8 0 8 8; 8 8 0 8; 0 8 0 0; 2 0 2 4; 4 2 4 3.5; 6 0 6 2; ...
         2 6 4.5 6; 6 4 8 4; 0.8 5.2 1.6 6.7; 7 1 5.2 2.6; 3 7 3 7];
[e, r2, a, b1, b2] = zelganWallOutlines(walls, 0.25);
rand('seed', 4);
for k = 1:400
  pos = 0.5 + 7 * rand(1, 2);
  dp = (rand(1, 2) - 0.5) * 3;
  if mod(k, 7) == 0, dp(mod(k, 2) + 1) = 0; end
  resolutions = [0.05, 0.3, Inf, NaN];
  res = resolutions(mod(k, 4) + 1);
  expectReference(pos, dp, e, r2, a, b1, b2, res, sprintf('step %d', k));
end

% a grid maze of some 120 walls, with posts, diagonals and rows made awkward
% (not finite, huge, tiny or zero length, a border on the x axis, odd cap
% radii): a stepping call searches only the walls within reach, with the
% results of the rule over every wall
rand('seed', 6);
[cx, cy] = meshgrid(0:9, 0:9);
cells = [cx(:), cy(:)];
lines = [cells, cells(:, 1) + 1, cells(:, 2); cells, cells(:, 1), cells(:, 2) + 1];
lines = lines(rand(rows(lines), 1) < 0.6, :);
lines = [lines; 3.5 3.5 3.5 3.5; 6.2 2.3 6.9 2.7; 1.2 8.3 1.9 7.7];
[e, r2, a, b1, b2] = zelganWallOutlines(lines, 0.2);
e(5, 2) = NaN; b1(9, 3) = Inf; b2(12, 1) = -1e70; e(20, 4) = 1e-70;
r2([30 31 32]) = [NaN; -0.04; 1e130];
b1(40, 3:4) = b1(40, 1:2); b1(41, 3:4) = b1(41, 1:2) + [1e-70 0];
b2(50, [2 4]) = 0;
resolutions = [0.1, 0.3, Inf, 0.1];
for k = 1:16
  pos = 10 * rand(1, 2);
  dp = (rand(1, 2) - 0.5) * 2.5;
  if mod(k, 6) == 0, dp(2) = 0; end
  if mod(k, 6) == 1, i = 60 + k; pos = b1(i, 1:2) - 2 * (b1(i, 3:4) - b1(i, 1:2)); dp = b1(i, 3:4) - b1(i, 1:2); end
  res = resolutions(mod(k, 4) + 1);
  expectReference(pos, dp, e, r2, a, b1, b2, res, sprintf('maze step %d', k));
end

% head-on in stepping mode: a standoff short, no sideways motion
[e, r2, a, b1, b2] = zelganWallOutlines([-100 0 100 0], 0.5);
[step, hit] = zelganMoveGuard([0.3 2], [0 -3], e, r2, a, b1, b2, 0.1);
assertSameBits(step(1), 0, 'head-on sideways');
assert(abs(2 + step(2) - 0.501) < 1e-12 && hit, 'head-on stops a standoff short');
% oblique: slides along, or moves along only while approaching
[step, hit] = zelganMoveGuard([0 2], [3 -4], e, r2, a, b1, b2, 0.1);
assert(abs(step(1) - 3) <= 0.001 && 2 + step(2) >= 0.5 && 2 + step(2) <= 0.501 + 1e-12 && hit, 'oblique slide');
step = zelganMoveGuard([0 2], [0.02 -4], e, r2, a, b1, b2, 0.1);
assert(abs(step(1) - 0.02 * (1.5 - 0.001) / 4) < 1e-12, 'steep step does not slide');
% plain sliding mode: head-on gives nothing, oblique keeps the along part
[step, hit] = zelganMoveGuard([0.3 2], [0 -3], e, r2, a, b1, b2, Inf);
assertSameBits(step, [0 0], 'plain sliding head-on');
assert(hit, 'plain sliding head-on collides');
assertSameBits(zelganMoveGuard([0.3 2], [0.75 -3], e, r2, a, b1, b2, NaN), [(0.3 + 0.75) - 0.3, 0], 'plain slide');
% a corner: only the approach along dp
[e, r2, a, b1, b2] = zelganWallOutlines([-10 0 0 0; 0 0 0 10], 0.5);
[step, hit] = zelganMoveGuard([-2 2], [2.96 -3], e, r2, a, b1, b2, 0.1);
assert(hit && abs(step(1) * -3 - step(2) * 2.96) < 1e-12 && abs(2 + step(2) - 0.5005) <= 0.0005 + 1e-12, 'corner');
% a start inside an outline is held from inside
[e, r2, a, b1, b2] = zelganWallOutlines([-2 0 2 0], 0.5);
step = zelganMoveGuard([2.2 0], [1 0], e, r2, a, b1, b2, 0.1);
assert(abs(2.2 + step(1) - 2.499) < 1e-12 && step(2) == 0, 'start inside a cap');

% no walls: the step as (pos + dp) - pos, unless negligible in stepping mode
none = zeros(0, 4);
assertSameBits(zelganMoveGuard([0.1 0.2], [0.7 -0.3], none, [], [], none, none, 0.1), [(0.1 + 0.7) - 0.1, (0.2 - 0.3) - 0.2], 'no walls');
[step, hit] = zelganMoveGuard([0.1 0.2], [1e-3 -1e-3], [], [], [], [], [], 0.1);
assertSameBits(step, [0 0], 'negligible step');
assertSameBits(hit, false, 'negligible step collision');

% outputs: shaped like dp, created only as requested
[e, r2, a, b1, b2] = zelganWallOutlines([-100 0 100 0], 0.5);
step = zelganMoveGuard([0 2]', [1 -1 7 7], e, r2, a, b1, b2, 0.1);
assert(isequal(size(step), [1 4]) && isequal(step(3:4), [0 0]), 'dp shape');
step = zelganMoveGuard([0 2], [1; -1; 7], e, r2, a, b1, b2, 0.1);
assert(isequal(size(step), [3 1]) && step(3) == 0, 'column dp');
clear ans;
zelganMoveGuard([0 2], [1 -1], e, r2, a, b1, b2, 0.1);
assert(~exist('ans', 'var'), 'no output requested, none created');

usage = 'syntax should be: \[dp, collision\] = zelganMoveGuard\(pos, dp, endpoints, radius2, angle, border1, border2, dpResolution\)';
assertRaises(@() zelganMoveGuard([0 2], [1 -1], e, r2, a, b1, b2), 'zelganMoveGuard:arguments', ['Invalid number of arguments 7 != 8, ' usage]);
assertRaises(@() zelganMoveGuard([0 2], [1 -1], e, r2, a, b1, b2, 0.1, 1), 'zelganMoveGuard:arguments', 'Invalid number of arguments 9 != 8');
assertRaises(@() zelganMoveGuard([0 2], [1 -1], e, r2, a, b1, b2, 0), 'zelganMoveGuard:value', 'positive');
assertRaises(@() zelganMoveGuard([0 2], [1 -1], e, r2, a, b1, b2, -1), 'zelganMoveGuard:value', 'positive');
assertRaises(@() zelganMoveGuard([0 2], [1 -1], e(:, 1:3), r2, a, b1, b2, 0.1), 'zelganMoveGuard:shape', 'endpoints');
assertRaises(@() zelganMoveGuard([0 2], [1 -1], e, r2, a, [b1; b1], b2, 0.1), 'zelganMoveGuard:shape', 'border1');
assertRaises(@() zelganMoveGuard([0 2], [1 -1], e, [], a, b1, b2, 0.1), 'zelganMoveGuard:shape', 'radius2');
assertRaises(@() zelganMoveGuard(0, [1 -1], e, r2, a, b1, b2, 0.1), 'zelganMoveGuard:shape', 'pos');
assertRaises(@() zelganMoveGuard([0 2], [1 -1], e, r2, a, b1, b2, []), 'zelganMoveGuard:shape', 'dpResolution');
assertRaises(@() zelganMoveGuard(single([0 2]), [1 -1], e, r2, a, b1, b2, 0.1), 'zelganMoveGuard:class', 'single');
assertRaises(@() zelganMoveGuard([0 2], [1 -1], e, r2, a, b1, b2, true), 'zelganMoveGuard:class', 'logical');
assertRaises(@() zelganMoveGuard([0 2], [1 -1] * 1i, e, r2, a, b1, b2, 0.1), 'zelganMoveGuard:class', 'complex');
