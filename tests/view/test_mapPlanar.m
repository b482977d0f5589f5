% mapPlanar from Octave: the documented cases and random input bit for bit
% against the rule written in Octave.
S = double(single(1.8));
cases = [1 2 -4 0.5 -2 1; 3 0 2 S 1 0; -3 -5 0 -S -1 0; 0 -1 0 -S -1 0; 4 0.25 1 16 4 1];
screen = mapPlanar(cases(:, 1:3)');
assertSameBits(screen, cases(:, 4:6)', 'documented cases');

rand('seed', 5);
eye = (rand(3, 200) - 0.5) * 10;
eye(2, 1:20) = [0 -0 NaN Inf -Inf zeros(1, 15)];
screen = mapPlanar(eye);
assertSameBits(screen, planarRule(eye, 1), 'random vertices');
assertSameBits(mapPlanar(zeros(3, 0)), zeros(3, 0), 'empty input');

assertRaises(@() mapPlanar(), 'mapPlanar:arguments', '0 inputs given');
assertRaises(@() mapPlanar(zeros(2, 3)), 'mapPlanar:shape', '3 rows');
assertRaises(@() mapPlanar(int32(eye)), 'mapPlanar:class', 'int32');
