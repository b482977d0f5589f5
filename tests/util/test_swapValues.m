% swapValues from Octave: the documented cases, random lists against the
% pairs tried in order, shapes and errors.
cases = {
  [1 2 NaN -0],  zeros(0, 1),  zeros(0, 1),  [1 2 NaN -0]
  [1 3 5 3],     [3; 5],       [30; 50],     [1 30 50 30]
  [1 2],         [1; 2],       [2; 3],       [2 3]
  [4 1 4],       [4; 4],       [7; 9],       [9 1 9]
  [3 5 3],       [3 5],        [30 50],      [30 5 30]
  [-0 0 1],      0,            8,            [8 8 1]
  [NaN 1],       [NaN; 1],     [5; 6],       [NaN 6]
};
for k = 1:size(cases, 1)
  assertSameBits(swapValues(cases{k, 1:3}), cases{k, 4}, sprintf('documented case %d', k));
end

rand('seed', 4);
palette = [0 -0 1 2 3 NaN Inf 0.5];
for trial = 1:200
  source = palette(1 + floor(rand(1 + floor(rand() * 5), floor(rand() * 9)) * 8));
  oldValues = palette(1 + floor(rand(floor(rand() * 20), 1) * 8))';
  newValues = floor(rand(size(oldValues)) * 1000) - 500;
  expected = source;
  for j = 1:numel(oldValues)
    expected(source == oldValues(j)) = newValues(j);
  end
  assertSameBits(swapValues(source, oldValues, newValues), expected, sprintf('random list %d', trial));
end

assertSameBits(swapValues(zeros(0, 3), 1, 2), zeros(0, 3), 'empty source');
assertSameBits(swapValues(zeros(2, 3, 4), 0, 1), ones(2, 12), '2 x 3 x 4 as 2 x 12');

assertRaises(@() swapValues([1 2], 1), 'swapValues:arguments', '2 inputs given, 3 expected');
assertRaises(@() swapValues(int32([1 2]), 1, 2), 'swapValues:class', 'input 1 \(sourceValues\)');
assertRaises(@() swapValues([1 2], single(1), 2), 'swapValues:class', 'input 2 \(oldValues\)');
assertRaises(@() swapValues([1 2], 1, true), 'swapValues:class', 'input 3 \(newValues\)');
assertRaises(@() swapValues([1 2], [1; 2; 3], [4; 5]), 'swapValues:shape', 'newValues\) must hold at least 3');
assertRaises(@() swapValues([1 2], zeros(3, 0), [4; 5; 6]), 'swapValues:shape', 'oldValues\) must hold at least 3');
assertRaises(@() swapValues(zeros(0, 2^31), 1, 2), 'swapValues:shape', '0 x 2147483648 as a matrix');
