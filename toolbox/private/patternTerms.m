function terms = patternTerms(pattern)
% terms = patternTerms(pattern)
% What patternCells needs of a pattern read by readPattern: checker (true
% for checkers), period, cos and sin of its angle and count, its number of
% colours.  On the axes cos and sin are exactly 0 and 1 (cos(pi / 2) is
% not 0), so that stripes along an axis change colour at whole periods
% only and their surfaces can be cut there.
  angle = pattern.angle;
  quarter = angle / (pi / 2);
  turns = round(quarter);
  if abs(quarter - turns) <= 1e-12 * max(1, abs(quarter))
    exact = [1 0; 0 1; -1 0; 0 -1];
    side = mod(turns, 4) + 1;
    c = exact(side, 1);
    s = exact(side, 2);
  else
    c = cos(angle);
    s = sin(angle);
  end
  terms = struct('checker', strcmp(pattern.kind, 'checkers'), 'period', pattern.period, 'cos', c, 'sin', s, ...
                 'count', size(pattern.color, 1));
end
