function [c, s] = patternAxes(angle)
% [c, s] = patternAxes(angle)
% cos and sin of a pattern's angles, exactly 0 and 1 on the axes (cos(pi /
% 2) is not 0), so that stripes along an axis change colour at whole
% periods only and their surfaces can be cut there.
  c = cos(angle);
  s = sin(angle);
  quarter = angle / (pi / 2);
  turns = round(quarter);
  onAxis = abs(quarter - turns) <= 1e-12 * max(1, abs(quarter));
  if any(onAxis(:))
    side = mod(turns(onAxis), 4) + 1;
    exact = [1 0; 0 1; -1 0; 0 -1];
    c(onAxis) = exact(side, 1);
    s(onAxis) = exact(side, 2);
  end
end
