function [params, residuals] = leastSquares(who, design, measured, degenerate)
% [params, residuals] = leastSquares(who, design, measured, degenerate): the
% least-squares solution of design * params = measured (QR, through \), and
% measured minus the fit.  Raises who:value with the message `degenerate`
% when the columns of design do not tell the parameters apart.
  if rank(design) < size(design, 2)
    error([who ':value'], '%s', degenerate);
  end
  params = (design \ measured)';
  residuals = measured - design * params';
end
