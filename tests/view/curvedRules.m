function [ring, funnel] = curvedRules(eye, ringParams, funnelParams)
% [ring, funnel] = curvedRules(eye, ringParams, funnelParams): the toroidal
% and the conical-mirror rules worked through one vertex at a time, in their
% order of operations, with ringParams = [slope horizon] and
% funnelParams = [radial height].
  ring = zeros(size(eye)); funnel = zeros(size(eye));
  for j = 1:columns(eye)
    x = eye(1, j); y = eye(2, j); z = eye(3, j);
    r = sqrt(x * x + y * y);
    flag = 1;
    e = atan(z / r) * ringParams(1) + ringParams(2);
    if e < 0
      flag = 0; e = 0;
    elseif e > 1
      flag = 0; e = 1;
    end
    ring(:, j) = [(e * x) / r; (e * y) / r; flag];
    flag = 1;
    e = 1 / (r * funnelParams(1) - z * funnelParams(2));
    f = 1 / r;
    if e < 0 || e > f
      flag = 0; e = f;
    end
    funnel(:, j) = [x * e; y * e; flag];
  end
end
