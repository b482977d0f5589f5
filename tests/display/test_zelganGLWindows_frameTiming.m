% drawFrame's frameTiming and events from Octave, with the optional rows of
% windowParams: two windows at 60 Hz, the second with swap interval 0.
w = 160; h = 120;
zelganGLWindows(0, [0 300; 0 0; w w; h h; 0 0; 1 0; 60 60; 1000 1000; 0 0], 1);
system('xdotool mousemove 40 30');
none = zeros(0, 0);
xyz = [-1 -0.8 5; 1 -0.8 5; 0 0.8 5]';
draw = @(window) zelganGLWindows(1, xyz, int32([0; 1; 2]), ones(3, 3), zeros(2, 0), ...
                                 int32(zeros(0, 0)), none, window, 1, 9, 3);

last = [NaN NaN];
for frame = 1:3
  for window = 1:2
    before = zelganClock();
    [~, ~, ~, ~, ~, ~, ~, timing, events] = draw(window);
    after = zelganClock();
    % the only events: the focus each window takes as it opens (kind 8)
    if ~isequal(size(timing), [1 8]) || size(events, 2) ~= 6 || any(events(:, 2) ~= 8)
      error('test:shape', 'frameTiming %s, events %s', mat2str(size(timing)), mat2str(events));
    end
    assertSameBits(timing([1 5 6]), [frame, 1 / 60, 2 - window], 'frame number, period, interval');
    assertSameBits(timing(3), timing(2) - last(window), 'frame interval');
    if ~(before <= timing(7) && timing(7) <= timing(8) && timing(8) <= timing(2) && timing(2) <= after)
      error('test:times', 'times out of order: %s within [%g %g]', mat2str(timing, 17), before, after);
    end
    last(window) = timing(2);
  end
end

% Two keys and a click within one frame: all of them, in order; the seven
% first outputs hold the latest.
system('xdotool key a key b click 3');
rows = zeros(0, 6);
latest = -ones(1, 6);
for round = 1:200
  [k1, k2, b1, b2, mods, active, ~, ~, events] = draw(1);
  rows = [rows; events];
  now = [k1 k2 b1 b2 mods active];
  latest(now ~= -1) = now(now ~= -1);
  if size(rows, 1) >= 6, break; end
  pause(0.01);
end
assertSameBits(rows(:, 2:4), [1 65 1; 1 65 0; 1 66 1; 1 66 0; 2 1 1; 2 1 0], 'kind, code, action');
assertSameBits(rows(5:6, 1), [1; 1], 'the click in window 1');
assertSameBits(latest, [66 66 1 1 0 0], 'the seven outputs keep the latest');

assertRaises(@() zelganGLWindows(0, [0; 0; w; h; 0; 0.5], 1), 'zelganGLWindows:value', 'swap interval');
assertRaises(@() zelganGLWindows(0, zeros(10, 1), 1), 'zelganGLWindows:shape', '5 rows');
zelganGLWindows(2);
