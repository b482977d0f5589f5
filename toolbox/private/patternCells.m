function cells = patternCells(terms, u, v)
% cells = patternCells(terms, u, v)
% The cell of a pattern, a whole number, at each point (u, v) of a
% surface, in the surface's own lengths from its origin: its colour is
% mod(cells, K) + 1 of its K.  terms holds checker (true for checkers,
% false for stripes and plain), period (Inf for plain), cos and sin of
% the angle and count (K), each one value or one per point
% (patternTerms).  Across the stripes runs the direction (cos, sin):
% stripe k holds the points k periods along it; checkers add the squares
% along the direction at right angles.  A term whose weights are all 0 is
% left out, and a weight of 1 not applied: stripes along an axis read one
% coordinate as it is, to the bit
  c = terms.cos;
  s = terms.sin;
  if isscalar(c) && c == 1 && s == 0
    along = u;
  elseif all(s(:) == 0)
    along = u .* c;
  elseif all(c(:) == 0) && isscalar(s) && s == 1
    along = v;
  else
    along = u .* c + v .* s;
  end
  cells = floor(along ./ terms.period);
  if any(terms.checker(:))
    across = v .* c - u .* s;
    cells = cells + terms.checker .* floor(across ./ terms.period);
  end
end
