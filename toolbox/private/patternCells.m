function cells = patternCells(terms, u, v)
% cells = patternCells(terms, u, v)
% The cell of a pattern, a whole number, at each point (u, v) of a
% surface, in the surface's own lengths from its origin: its colour is
% mod(cells, K) + 1 of its K.  terms holds checker (true for checkers,
% false for stripes and plain), period (Inf for plain), cos and sin of
% the angle and count (K), each one value or one per point
% (patternTerms).  Across the stripes runs the direction (cos, sin):
% stripe k holds the points k periods along it; checkers add the squares
% along the direction at right angles.
  c = terms.cos;
  s = terms.sin;
  cells = floor(projected(u, c, v, s, terms.period));
  if any(terms.checker(:))
    across = floor(projected(v, c, u, -s, terms.period));
    if isscalar(terms.checker)
      cells = cells + across;
    else
      cells = cells + terms.checker .* across;
    end
  end
end

function t = projected(a, wa, b, wb, period)
  % (a .* wa + b .* wb) ./ period.  On an axis one coordinate is divided
  % as it is, to the bit, a weight of 1 not applied; at an angle the
  % weights are divided first, two passes fewer over the points.  Called
  % at every repaint: the axis is found without a call of its own
  if all(wa(:) == 0)
    a = b;
    wa = wb;
  elseif any(wb(:) ~= 0)
    t = a .* (wa ./ period) + b .* (wb ./ period);
    return;
  end
  t = a;
  if ~(isscalar(wa) && wa == 1)
    t = a .* wa;
  end
  t = t ./ period;
end
