% Named regions: circles, polygons (convex, concave, overlapping) and
% rectangles, their enter and leave events along a walk, and descriptions
% refused by field.
regions = zelganRegions({struct('name', 'reward', 'center', [3 3], 'radius', 0.5), ...
                         struct('name', 'L', 'x', [0 2 2 1 1 0], 'y', [0 0 1 1 2 2]), ...
                         struct('name', 'band', 'area', [-1 3 0.5 0.8], 'color', [0 1 0])});
assert(isequal(regions.names, {'reward', 'L', 'band'}), 'names in order');

cases = [3.5 3     1 0 0     % on the circle's edge: inside
         3.5 3.01  0 0 0
         0.5 1.5   0 1 0     % in the L's upright
         1.5 1.5   0 0 0     % in the notch of the concave L
         1.5 0.6   0 1 1     % where the L and the band overlap
         2.5 0.6   0 0 1
         -2 -2     0 0 0];
for k = 1:size(cases, 1)
  assert(isequal(zelganRegionTest(regions, cases(k, 1:2)), logical(cases(k, 3:5))), ...
         'point %s', mat2str(cases(k, 1:2)));
end

% a walk starting inside the L: entered at the first frame, then each
% change once, in region order within a frame
path = [0.5 0.2; 0.5 0.6; 1.5 0.6; 1.5 1.5; 3 3; 3 3; 0.5 0.2];
events = zeros(0, 3);
inside = [];
for frame = 1:size(path, 1)
  [inside, changes] = zelganRegionTest(regions, [path(frame, :), 0.6, 0], inside);
  events = [events; repmat(frame, size(changes, 1), 1), changes]; %#ok<AGROW>
end
assert(isequal(events, [1 2 1; 2 3 1; 4 2 0; 4 3 0; 5 1 1; 7 1 0; 7 2 1]), mat2str(events));

bad = {struct('center', [0 0], 'radius', 1), 'field', 'regions\(1\).name is missing';
       struct('name', 'a', 'center', [0 0], 'radius', 0), 'value', 'regions\(1\).radius must be a positive';
       struct('name', 'a', 'center', [0 0 0], 'radius', 1), 'shape', 'regions\(1\).center must be 2 values';
       struct('name', 'a', 'center', 'middle', 'radius', 1), 'class', 'regions\(1\).center .* not char';
       struct('name', 'a', 'x', [0 1 1], 'y', [0 1]), 'shape', 'regions\(1\).x must be the corners, as many x as y';
       struct('name', 'a', 'x', [0 1 NaN], 'y', [0 1 1]), 'value', 'regions\(1\).x .* finite';
       struct('name', 'a', 'x', [0 1 2e6], 'y', [0 1 1]), 'value', 'within 1e\+06 of 0';
       struct('name', 'a', 'center', [0 0], 'radius', 1, 'x', [0 1 1], 'y', [0 0 1]), 'field', 'center and radius .* or area';
       struct('name', 'a', 'area', [0 1 1 0]), 'value', 'regions\(1\).area must be';
       struct('name', 'a', 'area', [0 1 0 1], 'color', [1 2 0]), 'value', 'regions\(1\).color must be';
       struct('name', {{'a'}}, 'area', [0 1 0 1]), 'class', 'regions\(1\).name must be a char row';
       struct('name', 'a', 'centre', [0 0], 'radius', 1), 'field', 'regions\(1\) has an unknown field "centre"'};
for k = 1:size(bad, 1)
  assertRaises(@() zelganRegions(bad(k, 1)), ['zelganRegions:' bad{k, 2}], bad{k, 3});
end
twice = {struct('name', 'a', 'center', [0 0], 'radius', 1), struct('name', 'a', 'center', [1 0], 'radius', 1)};
assertRaises(@() zelganRegions(twice), 'zelganRegions:value', 'regions\(2\).name "a" is used by an earlier region');
assertRaises(@() zelganRegions({twice{1}, 7}), 'zelganRegions:class', 'regions\(2\) must be one struct');
