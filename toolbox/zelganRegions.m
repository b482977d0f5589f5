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
%   Coordinates and the radius lie within 10^6 of 0, as a world's do.
%
%   Errors name the region and the field: zelganRegions:arguments (no
%   input, descriptions neither a struct array nor a cell array),
%   zelganRegions:field (a missing or unknown field, or not one shape's:
%   center and radius, x and y, or area), zelganRegions:class (a region
%   that is not a struct, a name that is not text, a value that is not
%   real numbers), zelganRegions:shape (a center without 2 values, x and y
%   of different lengths or fewer than 3, an area without 4, a color
%   without 3), zelganRegions:value (a name empty or used twice, a radius
%   not positive, a value not finite or beyond 10^6, an area's minimum not
%   below its maximum, a color outside 0 to 1).
%
%   Example:
%     regions = zelganRegions({struct('name', 'reward', 'center', [3 3], 'radius', 0.5), ...
%                              struct('name', 'start', 'x', [-4 -2 -2 -4], 'y', [-4 -4 -2 -2])});
%
%   See also zelganRegionTest, zelganLogFrame.
  if nargin < 1 || ~(isstruct(descriptions) || iscell(descriptions))
    error('zelganRegions:arguments', 'syntax: regions = zelganRegions(descriptions), a struct array or a cell array of structs');
  end
  read = readRegions('zelganRegions', descriptions, {'name', 'center', 'radius', 'x', 'y', 'area', 'color'}, ...
                     {'name'});
  count = numel(read);
  regions = struct('names', {reshape({read.name}, 1, [])}, 'count', count, ...
                   'circles', zeros(0, 1), 'centers', zeros(0, 2), 'radii2', zeros(0, 1), ...
                   'polygons', zeros(0, 1), 'edges', zeros(0, 4), 'edgeRegion', zeros(0, 0));
  edgeOwner = zeros(0, 1);
  for r = 1:count
    if ~isempty(read(r).radius)
      regions.circles(end + 1, 1) = r;
      regions.centers(end + 1, :) = read(r).center;
      regions.radii2(end + 1, 1) = read(r).radius ^ 2;
    else
      corners = [read(r).x(:), read(r).y(:)];
      regions.polygons(end + 1, 1) = r;
      regions.edges = [regions.edges; corners, corners([2:end, 1], :)];
      edgeOwner = [edgeOwner; repmat(numel(regions.polygons), size(corners, 1), 1)]; %#ok<AGROW>
    end
  end
  % edge e belongs to polygon edgeOwner(e): crossings counted per polygon
  % by one product
  regions.edgeRegion = double(edgeOwner == (1:numel(regions.polygons)));
end
