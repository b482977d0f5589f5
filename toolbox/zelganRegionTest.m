function [inside, changes] = zelganRegionTest(regions, pos, wasInside)
%ZELGANREGIONTEST Which regions hold a position, and which were entered or left.
%
%   inside = zelganRegionTest(regions, pos)
%   [inside, changes] = zelganRegionTest(regions, pos, wasInside)
%
%   regions    from zelganRegions.
%   pos        the subject's position: x and y (further values ignored, so
%              the pose [x y z heading] serves).
%   wasInside  inside of the previous frame; [] at the start, as if outside
%              every region (a region the subject starts in is entered at
%              the first frame).
%
%   inside     logical 1 x R: inside(r) is true when pos is in region r.
%   changes    double K x 2: [region, action] for each region whose state
%              changed, in region order; action 1 entered, 0 left.  Pass it to
%              zelganLogFrame, which logs it with the frame.
%
%   Errors: zelganRegionTest:arguments (fewer than 2 inputs, regions not
%   as zelganRegions gives them), zelganRegionTest:class (pos or wasInside
%   not real numbers or logical), zelganRegionTest:shape (pos with fewer
%   than 2 values, wasInside neither empty nor one value per region),
%   zelganRegionTest:value (x or y not finite).
%
%   Example:
%     inside = [];
%     ... every frame, after the move:
%     [inside, changes] = zelganRegionTest(regions, pose, inside);
%     if any(changes(:, 1) == find(strcmp(regions.names, 'reward')) & changes(:, 2) == 1)
%       ... reward
%     end
%
%   See also zelganRegions, zelganLogFrame.
  who = 'zelganRegionTest';
  if nargin < 2
    error([who ':arguments'], 'syntax: [inside, changes] = zelganRegionTest(regions, pos, wasInside)');
  end
  checkLayout(who, regions);
  if ~isnumeric(pos) || ~isreal(pos)
    error([who ':class'], 'pos must be real numbers, not %s', class(pos));
  end
  if numel(pos) < 2
    error([who ':shape'], 'pos must hold x and y, not %d values', numel(pos));
  end
  x = double(pos(1));
  y = double(pos(2));
  if ~isfinite(x) || ~isfinite(y)
    error([who ':value'], 'x and y must be finite');
  end
  if nargin < 3
    wasInside = [];
  end
  if ~(islogical(wasInside) || isnumeric(wasInside)) || ~isreal(wasInside)
    error([who ':class'], 'wasInside must be [] or the inside of the previous frame, not %s', class(wasInside));
  end
  if ~isempty(wasInside) && numel(wasInside) ~= regions.count
    error([who ':shape'], 'wasInside must hold one value per region (%d), not %d', regions.count, numel(wasInside));
  end
  inside = false(1, regions.count);
  if ~isempty(regions.circles)
    inside(regions.circles) = (regions.centers(:, 1) - x) .^ 2 + (regions.centers(:, 2) - y) .^ 2 ...
                              <= regions.radii2;
  end
  if ~isempty(regions.polygons)
    % even-odd rule: the edges a ray from pos towards +x crosses
    e = regions.edges;
    straddles = (e(:, 2) > y) ~= (e(:, 4) > y);
    crossing = straddles & (x < e(:, 1) + (e(:, 3) - e(:, 1)) .* (y - e(:, 2)) ./ (e(:, 4) - e(:, 2)));
    inside(regions.polygons) = mod(double(crossing') * regions.edgeRegion, 2) == 1;
  end
  if nargout > 1
    if isempty(wasInside)
      wasInside = false(1, regions.count);
    end
    changed = find(inside ~= wasInside(:)');
    changes = [changed', double(inside(changed))'];
  end
end

function checkLayout(who, regions)
  % the fields this test reads, in the sizes zelganRegions lays them out
  fields = {'count', 'circles', 'centers', 'radii2', 'polygons', 'edges', 'edgeRegion'};
  ok = isstruct(regions) && isscalar(regions) && all(isfield(regions, [fields, {'names'}]));
  if ok
    values = cellfun(@(f) regions.(f), fields, 'UniformOutput', false);
    [count, circles, centers, radii2, polygons, edges, edgeRegion] = values{:};
    % the sizes first: a region number is looked at only once they agree
    ok = all(cellfun(@(v) isnumeric(v) && isreal(v), values)) && isscalar(count) ...
         && iscell(regions.names) && count == numel(regions.names) ...
         && isequal(size(centers), [numel(circles), 2]) && numel(radii2) == numel(circles) ...
         && size(edges, 2) == 4 && isequal(size(edgeRegion), [size(edges, 1), numel(polygons)]) ...
         && isNumbering(circles, count) && isNumbering(polygons, count);
  end
  if ~ok
    error([who ':arguments'], 'regions must be the struct zelganRegions gives');
  end
end

function yes = isNumbering(regionNumbers, count)
  yes = count >= 0 && count == fix(count) && all(regionNumbers(:) >= 1 & regionNumbers(:) <= count ...
                                                 & regionNumbers(:) == fix(regionNumbers(:)));
end
