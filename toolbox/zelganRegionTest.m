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
%   Example:
%     inside = [];
%     ... every frame, after the move:
%     [inside, changes] = zelganRegionTest(regions, pose, inside);
%     if any(changes(:, 1) == find(strcmp(regions.names, 'reward')) & changes(:, 2) == 1)
%       ... reward
%     end
%
%   See also zelganRegions, zelganLogFrame.
  inside = false(1, regions.count);
  x = pos(1);
  y = pos(2);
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
    changed = find(inside ~= wasInside);
    changes = [changed', double(inside(changed))'];
  end
end
