function [step, collision] = moveGuardReference(pos, dp, endpoints, radius2, angle, border1, border2, dpResolution)
% The move guard written out plainly in Octave, one scalar operation at a
% time in the order the module keeps, for bit-for-bit comparison.
  walls = struct('count', rows(endpoints), 'ends', endpoints, 'r2', radius2, ...
                 'angle', angle, 'b1', border1, 'b2', border2);
  p = pos(1:2);
  newPos = p;
  d = dp(1:2);
  if isfinite(dpResolution)
    standoff = 0.01 * dpResolution;
    moveAngle = atan2(d(2), d(1));
    rest = d;
    collision = false;
    while abs(rest(1)) > standoff || abs(rest(2)) > standoff
      [found, t, hitAngle, tangent] = nearest(newPos, rest, walls);
      if ~found
        newPos = [rest(1) * 1 + newPos(1), rest(2) * 1 + newPos(2)];
        break;
      end
      a = abs(sin(moveAngle - hitAngle)) * sqrt((0 + rest(1) * rest(1)) + rest(2) * rest(2));
      u = t - standoff / a;
      h = 1;
      if u > 0
        newPos = [rest(1) * u + newPos(1), rest(2) * u + newPos(2)];
        h = 1 - u;
      end
      f = h;
      if dpResolution / a < h, f = dpResolution / a; end
      along = ((0 + rest(1) * tangent(1)) + rest(2) * tangent(2)) * f;
      slideStep = [tangent(1) * along, tangent(2) * along];
      [~, resolved] = slide(newPos, slideStep, walls, standoff, 50);
      newPos = [resolved(1) * 1 + newPos(1), resolved(2) * 1 + newPos(2)];
      rest = [rest(1) * (h - f), rest(2) * (h - f)];
      collision = true;
    end
  else
    [collision, resolved] = slide(p, d, walls, 0, 50);
    newPos = [resolved(1) * 1 + newPos(1), resolved(2) * 1 + newPos(2)];
  end
  step = zeros(size(dp));
  step(1) = newPos(1) - p(1);
  step(2) = newPos(2) - p(2);
end

function [projected, r] = slide(p, d, walls, tolerance, maxIterations)
  r = d;
  projected = false;
  for k = 1:maxIterations
    if abs(r(1)) < tolerance && abs(r(2)) < tolerance, break; end
    [found, ~, ~, tangent] = nearest(p, r, walls);
    if ~found, return; end
    dd = (0 + r(1) * tangent(1)) + r(2) * tangent(2);
    r = [tangent(1) * dd, tangent(2) * dd];
    projected = true;
  end
  r = [0, 0];
end

function [found, t, hitAngle, tangent] = nearest(p, d, walls)
  t = 1e308;
  hitAngle = 0;
  [t, hitAngle] = segments(p, d, walls.b1, walls.angle, walls.count, t, hitAngle);
  [t, hitAngle] = segments(p, d, walls.b2, walls.angle, walls.count, t, hitAngle);
  for i = 1:walls.count
    [t, hitAngle] = cap(p, d, walls.ends(i, 1:2), walls.r2(i), t, hitAngle);
    [t, hitAngle] = cap(p, d, walls.ends(i, 3:4), walls.r2(i), t, hitAngle);
  end
  found = t <= 1;
  tangent = [cos(hitAngle), sin(hitAngle)];
end

function [hitParam, hitAngle] = segments(p, d, s, angle, count, hitParam, hitAngle)
  for i = 1:count
    x1 = s(i, 1); y1 = s(i, 2); x2 = s(i, 3); y2 = s(i, 4);
    den = (y1 - y2) * d(1) - (x1 - x2) * d(2);
    t = ((y1 - y2) * (x1 - p(1)) - (x1 - x2) * (y1 - p(2))) / den;
    if ~(t > 0 && t <= 1), continue; end
    s2 = ((y1 - p(2)) * d(1) - (x1 - p(1)) * d(2)) / den;
    if s2 > 0 && s2 <= 1 && t < hitParam
      hitParam = t;
      hitAngle = angle(i);
    end
  end
end

function [hitParam, hitAngle] = cap(p, d, e, r2, hitParam, hitAngle)
  w = [e(1) - p(1), e(2) - p(2)];
  A = (0 + d(1) * d(1)) + d(2) * d(2);
  B = (0 + d(1) * w(1)) + d(2) * w(2);
  K = ((0 + w(1) * w(1)) + w(2) * w(2)) - r2;
  disc = 4 * (B * B) - (4 * A) * K;
  if disc < 0, return; end
  r = sqrt(disc);
  t1 = (2 * B - r) / (2 * A);
  t2 = (2 * B + r) / (2 * A);
  if t1 > 0 && t1 <= 1
    if ~(t1 < hitParam), return; end
    t = t1;
  elseif t2 > 0 && t2 <= 1 && t2 < hitParam
    t = t2;
  else
    return;
  end
  hitParam = t;
  hitAngle = atan((p(2) + t * d(2) - e(2)) / (p(1) + t * d(1) - e(1))) + 1.5707963267949;
end
