function regions = zelganRegions(descriptions)
%ZELGANREGIONS Named floor regions, circles or polygons, ready to be tested every frame.
%
%   regions = zelganRegions(descriptions)
%
%   descriptions  struct array (or cell array of structs), one element per
%                 region, with the field name (char) and one of
%                   center, radius   a circle: center [x y] and its radius
%                   x, y             a polygon: its corners' world x and y,
%                                    in order round it (3 or more, any sense;
%                                    a self-crossing one counts by even-odd)
%                   area             a rectangle [xmin xmax ymin ymax], as a
%                                    world description's regions give it
%                 A field color (the region's paint on the floor) is allowed
%                 and not used here.
%   regions       struct for zelganRegionTest: names (1 x R cell, in the
%                 order given; a region's number is its place here) and the
%                 shapes laid out for one vectorised test per frame.
%
%   A point on a circle's edge is inside it; on a polygon's edge it may fall
%   either side.  Regions may overlap: each is tested on its own.
%
%   Errors: zelganRegions:arguments (no input, descriptions neither a struct
%   array nor a cell array), zelganRegions:field, naming the region and the
%   field (a region that is not one struct, a missing or unknown field, a
%   name used twice, a value that is not real numbers, a radius not positive
%   and finite, a center without 2 values, x and y of different lengths or
%   fewer than 3, a value not finite).
%
%   Example:
%     regions = zelganRegions({struct('name', 'reward', 'center', [3 3], 'radius', 0.5), ...
%                              struct('name', 'start', 'x', [-4 -2 -2 -4], 'y', [-4 -4 -2 -2])});
%
%   See also zelganRegionTest, zelganLogFrame.
  if nargin < 1 || ~(isstruct(descriptions) || iscell(descriptions))
    error('zelganRegions:arguments', 'syntax: regions = zelganRegions(descriptions), a struct array or a cell array of structs');
  end
  if isstruct(descriptions)
    descriptions = num2cell(descriptions);
  end
  count = numel(descriptions);
  regions = struct('names', {cell(1, count)}, 'count', count, ...
                   'circles', zeros(0, 1), 'centers', zeros(0, 2), 'radii2', zeros(0, 1), ...
                   'polygons', zeros(0, 1), 'edges', zeros(0, 4), 'edgeRegion', zeros(0, 0));
  edgeOwner = zeros(0, 1);
  for r = 1:count
    d = descriptions{r};
    name = sprintf('region %d', r);
    if ~isstruct(d) || ~isscalar(d)
      error('zelganRegions:field', '%s must be one struct', name);
    end
    if ~isfield(d, 'name') || ~ischar(d.name) || isempty(d.name) || size(d.name, 1) ~= 1
      error('zelganRegions:field', '%s: name must be a non-empty char row', name);
    end
    name = sprintf('region %d ("%s")', r, d.name);
    if any(strcmp(regions.names(1:r - 1), d.name))
      error('zelganRegions:field', '%s: name used twice', name);
    end
    regions.names{r} = d.name;
    isCircle = hasValue(d, 'center') || hasValue(d, 'radius');
    isPolygon = hasValue(d, 'x') || hasValue(d, 'y');
    isArea = hasValue(d, 'area');
    known = {'name', 'center', 'radius', 'x', 'y', 'area', 'color'};
    unknown = setdiff(fieldnames(d), known);
    if ~isempty(unknown)
      error('zelganRegions:field', ['%s: unknown field %s (a region has name and center, radius, ' ...
                                    'or x, y, or area)'], name, unknown{1});
    end
    if isCircle + isPolygon + isArea ~= 1
      error('zelganRegions:field', ['%s: give center and radius (a circle), x and y (a polygon) ' ...
                                    'or area (a rectangle)'], name);
    end
    if isArea
      a = d.area;
      if ~isNumbers(a) || numel(a) ~= 4 || ~all(isfinite(a(:))) || ~(a(1) < a(2) && a(3) < a(4))
        error('zelganRegions:field', '%s: area must be [xmin xmax ymin ymax], finite, each min below its max', name);
      end
      d.x = double(a([1 2 2 1]));
      d.y = double(a([3 3 4 4]));
    end
    if isCircle
      if ~hasValue(d, 'center') || ~isNumbers(d.center) || numel(d.center) ~= 2 || ~all(isfinite(d.center))
        error('zelganRegions:field', '%s: center must be 2 finite values, x and y', name);
      end
      if ~hasValue(d, 'radius') || ~isNumbers(d.radius) || ~isscalar(d.radius) || ~(d.radius > 0) || ~isfinite(d.radius)
        error('zelganRegions:field', '%s: radius must be a positive finite number', name);
      end
      regions.circles(end + 1, 1) = r;
      regions.centers(end + 1, :) = double(d.center(:)');
      regions.radii2(end + 1, 1) = double(d.radius) ^ 2;
    else
      if ~hasValue(d, 'x') || ~hasValue(d, 'y') || numel(d.x) ~= numel(d.y) || numel(d.x) < 3
        error('zelganRegions:field', '%s: x and y must hold the same number (3 or more) of corners', name);
      end
      if ~isNumbers(d.x) || ~isNumbers(d.y)
        error('zelganRegions:field', '%s: x and y must be real numbers', name);
      end
      if ~all(isfinite([d.x(:); d.y(:)]))
        error('zelganRegions:field', '%s: x and y must be finite', name);
      end
      corners = [double(d.x(:)), double(d.y(:))];
      regions.polygons(end + 1, 1) = r;
      regions.edges = [regions.edges; corners, corners([2:end, 1], :)];
      edgeOwner = [edgeOwner; repmat(numel(regions.polygons), size(corners, 1), 1)]; %#ok<AGROW>
    end
  end
  % edge e belongs to polygon edgeOwner(e): crossings counted per polygon
  % by one product
  regions.edgeRegion = double(edgeOwner == (1:numel(regions.polygons)));
end

function yes = isNumbers(value)
  yes = isnumeric(value) && isreal(value);
end

function yes = hasValue(d, field)
  yes = isfield(d, field) && ~isempty(d.(field));
end
