function [endpoints, radius2, angle, border1, border2] = zelganWallOutlines(walls, radius)
%ZELGANWALLOUTLINES Wall outlines for zelganMoveGuard from wall centre lines.
%
%   [endpoints, radius2, angle, border1, border2] = zelganWallOutlines(walls, radius)
%
%   The outline of a wall is everything closer to its centre line than
%   radius: two border segments parallel to the centre line, one on each
%   side, and a round end cap about each end point.  With radius the
%   subject's body radius (plus half the wall's thickness, for thick walls),
%   zelganMoveGuard can treat the subject as a point.
%
%   walls      double, W x 4: centre line of each wall, x1, y1, x2, y2, in
%              the world's length unit.
%   radius     double, positive: a scalar for every wall, or W values, one
%              per wall.
%
%   endpoints  double, W x 4: the centre lines as given.
%   radius2    double, W x 1: radius squared, per wall.
%   angle      double, W x 1: direction of each wall from its first end
%              point to its second, radians from +x towards +y.
%   border1    double, W x 4: each centre line moved by radius to its left
%              (seen from its first end point towards its second).
%   border2    double, W x 4: each centre line moved by radius to its right.
%
%   A wall of zero length is a round post: its border segments shrink to
%   its centre point and only its end caps stop the subject.
%
%   Errors: zelganWallOutlines:arguments (not 2 inputs),
%   zelganWallOutlines:shape (walls not W x 4, radius neither a
%   scalar nor W values), zelganWallOutlines:value (a radius that is not
%   positive and finite, a wall end that is not finite).
%
%   Example:
%     walls = [-3 -3 3 -3; 3 -3 3 3];     % two walls meeting in a corner
%     [endpoints, radius2, angle, border1, border2] = zelganWallOutlines(walls, 0.25);
%     [step, hit] = zelganMoveGuard([0 0], [5 0], endpoints, radius2, angle, ...
%                                   border1, border2, 0.01);
%
%   See also zelganMoveGuard.

  if nargin ~= 2
    error('zelganWallOutlines:arguments', 'syntax: [endpoints, radius2, angle, border1, border2] = zelganWallOutlines(walls, radius)');
  end
  if ~isnumeric(walls) || ~isreal(walls) || ndims(walls) ~= 2 || size(walls, 2) ~= 4
    error('zelganWallOutlines:shape', 'walls must be a real W x 4 matrix of centre lines x1, y1, x2, y2, not %s', mat2str(size(walls)));
  end
  count = size(walls, 1);
  if ~isnumeric(radius) || ~isreal(radius) || (numel(radius) ~= 1 && numel(radius) ~= count)
    error('zelganWallOutlines:shape', 'radius must be a scalar or hold one value per wall (%d), not %d values', count, numel(radius));
  end
  if any(~isfinite(walls(:)))
    error('zelganWallOutlines:value', 'wall ends must be finite');
  end
  radius = double(radius(:));
  if any(~(radius > 0 & isfinite(radius)))
    error('zelganWallOutlines:value', 'radius must be positive and finite');
  end

  endpoints = double(walls);
  along = endpoints(:, 3:4) - endpoints(:, 1:2);
  angle = atan2(along(:, 2), along(:, 1));
  radius2 = radius .* radius .* ones(count, 1);
  len = hypot(along(:, 1), along(:, 2));
  len(len == 0) = Inf;                     % a post: no sideways shift
  leftShift = [-along(:, 2), along(:, 1)] .* (radius ./ len);
  border1 = endpoints + [leftShift, leftShift];
  border2 = endpoints - [leftShift, leftShift];
end
