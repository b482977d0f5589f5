% Window parameters from the monitor query's int32 result: one window per
% monitor or several side by side, the swap recipe, rows only as far as
% they differ from the renderer's defaults, and the refused layouts.
one = int32([0 0 1600 900; 0 0 1600 900]');
two = int32([0 0 800 600; 0 0 800 600; 800 -100 640 480]');

cases = {one, {}, [0; 0; 1600; 900; 0];
         one, {'split', 2, 'size', [640 480]}, [0 640; 0 0; 640 640; 480 480; 0 0; 1 0];
         one, {'split', 3, 'samples', 4}, [0 533 1066; 0 0 0; 533 533 533; 900 900 900; 4 4 4; 1 0 0];
         two, {}, [0 800; 0 -100; 800 640; 600 480; 0 0; 1 0];
         two, {'monitors', 2, 'refreshRate', 60}, [800; -100; 640; 480; 0; 1; 60];
         two, {'swapInterval', 1, 'cursor', [0 1]}, [0 800; 0 -100; 800 640; 600 480; 0 0; 1 1; 0 0; 1000 1000; 0 1];
         two, {'monitors', [2 1], 'farthest', 50, 'swapInterval', [0 2]}, [800 0; -100 0; 640 800; 480 600; 0 0; 0 2; 0 0; 50 50]};
for k = 1:size(cases, 1)
  [params, aspects] = zelganWindowLayout(cases{k, 1}, cases{k, 2}{:});
  assertSameBits(params, cases{k, 3}, sprintf('case %d', k));
  assertSameBits(aspects, params(3, :) ./ params(4, :), sprintf('aspects %d', k));
end

assertRaises(@() zelganWindowLayout(one(1:3, :)), 'zelganWindowLayout:shape', '4 x');
assertRaises(@() zelganWindowLayout(one(:, 1)), 'zelganWindowLayout:shape', '4 x');
assertRaises(@() zelganWindowLayout(two, 'monitors', 3), 'zelganWindowLayout:value', '1 to 2');
assertRaises(@() zelganWindowLayout(two, 'split', 0), 'zelganWindowLayout:value', 'split');
assertRaises(@() zelganWindowLayout(two, 'cursor', [0 1 1]), 'zelganWindowLayout:value', 'cursor .* \(2\)');
assertRaises(@() zelganWindowLayout(two, 'sizes', [1 1]), 'zelganWindowLayout:arguments', 'sizes');
