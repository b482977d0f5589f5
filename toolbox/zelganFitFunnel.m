function [funnelParams, residuals] = zelganFitFunnel(r, z, radius)
%ZELGANFITFUNNEL The conical mirror's constants from measured points, by least squares.
%
%   [funnelParams, residuals] = zelganFitFunnel(r, z, radius)
%
%   r           the horizontal distance of each world point from the viewer,
%               positive;
%   z           its height above the viewer's eye (negative below), in the
%               unit of r;
%   radius      the radius at which it appears in the screen image, in the
%               image's own unit (the disc spans 0 to 1), positive.
%
%   funnelParams  [radial height], for mapFunnelScreen and mapPlanarFunnel,
%               where a point appears at radius r / (radial*r - height*z):
%               the least-squares solution of r ./ radius = radial*r -
%               height*z, which is linear in the two constants.  The points
%               must lie at 2 or more different elevations (z ./ r).
%   residuals   radius minus the radius the fitted constants give, a column:
%               how far each point lies from the fit, in image radius.
%
%   Errors: zelganFitFunnel:arguments (not 3 inputs), zelganFitFunnel:class
%   (not real numbers), zelganFitFunnel:shape (not three vectors of one
%   length, fewer than 2 measurements), zelganFitFunnel:value (a value that
%   is not finite, an r or radius that is not positive, all points at one
%   elevation, which cannot tell radial from height).
%
%   Example:
%     r = [1 1 1 1]; z = [-1 -0.5 0 0.5];
%     radius = [0.33 0.40 0.49 0.65];          % read off the screen
%     [funnelParams, residuals] = zelganFitFunnel(r, z, radius);
%
%   See also mapFunnelScreen, zelganFitRing, zelganSaveRig.
  if nargin ~= 3
    error('zelganFitFunnel:arguments', 'syntax: [funnelParams, residuals] = zelganFitFunnel(r, z, radius)');
  end
  data = measurements('zelganFitFunnel', {'r', 'z', 'radius'}, r, z, radius);
  [r, z, radius] = data{:};
  if any(r <= 0) || any(radius <= 0)
    error('zelganFitFunnel:value', ['r and radius must be positive: a point straight above or below ' ...
                                    'the viewer, or on the image centre, says nothing of the constants']);
  end
  funnelParams = leastSquares('zelganFitFunnel', [r, -z], r ./ radius, ...
      'the points must lie at 2 or more different elevations (z / r) to tell radial from height');
  residuals = radius - r ./ (r * funnelParams(1) - z * funnelParams(2));
end
