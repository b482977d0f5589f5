function rows = patternRows(terms, u, v)
% rows = patternRows(terms, u, v)
% Which of a pattern's colours (1 to K) lies at each point (u, v) of a
% surface, in the surface's own lengths from its origin.  terms holds
% checker (true for checkers, false for stripes and plain), period (Inf
% for plain), angle and count (K), each one value or one per point.  Across
% the stripes runs the direction (cos(angle), sin(angle)): stripe k holds
% the points k periods along it; checkers add the squares along the
% direction at right angles.  Angles on the axes are taken exactly, so
% that stripes along an axis change colour at whole periods only.
  [c, s] = patternAxes(terms.angle);
  along = weighted(u, c, v, s);
  rows = floor(along ./ terms.period);
  if any(terms.checker(:))
    across = weighted(v, c, u, -s);
    rows = rows + terms.checker .* floor(across ./ terms.period);
  end
  rows = mod(rows, terms.count) + 1;
end

function t = weighted(a, wa, b, wb)
  % a .* wa + b .* wb, a term left out whose weights are all 0: stripes
  % along an axis then read one coordinate, to the bit
  if all(wb(:) == 0)
    t = a .* wa;
  elseif all(wa(:) == 0)
    t = b .* wb;
  else
    t = a .* wa + b .* wb;
  end
end
