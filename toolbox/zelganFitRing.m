function [ringParams, residuals] = zelganFitRing(elevation, radius)
%ZELGANFITRING The toroidal screen's constants from measured points, by least squares.
%
%   [ringParams, residuals] = zelganFitRing(elevation, radius)
%
%   elevation   the elevations of world points above the viewer's horizon,
%               in radians (deg2rad of degrees), at least 2 different ones.
%   radius      the radius at which each point appears in the screen image,
%               in the image's own unit: the disc image spans radius 0 to 1
%               (half the window's height in the window's frame).
%
%   ringParams  [slope horizon], for mapRingScreen and mapPlanarRing: the
%               straight line radius = slope * elevation + horizon closest
%               to the measurements in the least-squares sense.
%   residuals   radius minus the fitted line at each measurement, a column:
%               how far each point lies from the fit, in image radius.
%
%   Measure, for instance, by projecting a calibration pattern with the
%   default constants (zelganCalibrationPattern) and noting where its rings
%   appear on your screen, or by pointing at marks at known elevations.
%
%   Errors: zelganFitRing:arguments (not 2 inputs), zelganFitRing:class (not
%   real numbers), zelganFitRing:shape (not two vectors of one length, fewer
%   than 2 measurements), zelganFitRing:value (a value that is not finite;
%   all measurements at one elevation, which cannot tell slope from horizon).
%
%   Example:
%     elevation = deg2rad([-40 -20 0 20 40]);
%     radius = [0.17 0.33 0.49 0.65 0.82];     % read off the screen
%     [ringParams, residuals] = zelganFitRing(elevation, radius);
%     screen = mapRingScreen(eyeVertices, ringParams);
%
%   See also mapRingScreen, zelganFitFunnel, zelganSaveRig.
  if nargin ~= 2
    error('zelganFitRing:arguments', 'syntax: [ringParams, residuals] = zelganFitRing(elevation, radius)');
  end
  data = measurements('zelganFitRing', {'elevation', 'radius'}, elevation, radius);
  [elevation, radius] = data{:};
  [ringParams, residuals] = leastSquares('zelganFitRing', [elevation, ones(size(elevation))], radius, ...
      'the measurements must lie at 2 or more different elevations to tell slope from horizon');
end
