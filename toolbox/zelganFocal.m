function focal = zelganFocal(varargin)
%ZELGANFOCAL The flat view's focal for a field of view, or for a monitor's height and distance.
%
%   focal = zelganFocal(fieldOfView)
%   focal = zelganFocal(height, distance)
%
%   fieldOfView  the vertical field of view of the window, in degrees, from
%                the bottom edge to the top edge (above 0, below 180).
%   height       the drawn height of the window on the monitor, and
%   distance     the distance from the subject's eye to the monitor, both in
%                one unit (say cm): the window then shows the world at its
%                natural size.
%
%   focal        for mapPlanar, mapPlanarRing and mapPlanarFunnel: a window
%                spans screen y -1 to 1, and a vertex at elevation phi
%                straight ahead lands at focal*tan(phi), so
%                focal = 1 / tan(fieldOfView/2) = 2*distance/height.  A focal
%                of 1 is a field of view of 90 degrees; the horizontal field
%                of view follows from the window's aspect (width / height):
%                2*atan(aspect / focal).
%
%   Errors: zelganFocal:arguments (not 1 or 2 inputs), zelganFocal:value (a
%   field of view outside 0 ... 180 degrees, a height or distance that is not
%   a positive finite number).
%
%   Example:
%     focal = zelganFocal(60);                 % 1.7321
%     focal = zelganFocal(30, 57);             % a 30 cm high window at 57 cm
%     screen = mapPlanar(eyeVertices, focal);
%
%   See also mapPlanar, zelganSaveRig.
  if nargin == 1
    fieldOfView = varargin{1};
    if ~isPositiveNumber(fieldOfView) || fieldOfView >= 180
      error('zelganFocal:value', 'the field of view must be a number of degrees above 0 and below 180');
    end
    % 1 / tan(fieldOfView/2) in a form exact at 90 degrees, where the
    % degree functions give exact 0 and 1
    focal = (1 + cosd(double(fieldOfView))) / sind(double(fieldOfView));
  elseif nargin == 2
    [height, distance] = varargin{:};
    if ~isPositiveNumber(height) || ~isPositiveNumber(distance)
      error('zelganFocal:value', 'the height and the distance must be positive finite numbers');
    end
    focal = 2 * double(distance) / double(height);
  else
    error('zelganFocal:arguments', 'syntax: focal = zelganFocal(fieldOfView) or zelganFocal(height, distance)');
  end
end

function yes = isPositiveNumber(value)
  yes = isnumeric(value) && isreal(value) && isscalar(value) && isfinite(value) && value > 0;
end
