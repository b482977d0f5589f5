% Heading and speed to a step, keyboard steering from event rows and from
% the two key outputs, and a ball read as relative cursor motion.
near = @(a, b) isequal(size(a), size(b)) && max(abs(a(:) - b(:))) < 1e-15;

% at heading 0 ahead is +y and the right +x; a quarter turn faces -x
assert(near(zelganHeadingStep(0, 2), [0 2]) && near(zelganHeadingStep(pi / 2, 2), [-2 0]), 'ahead');
assert(near(zelganHeadingStep(0, 0, 1), [1 0]) && near(zelganHeadingStep(pi / 2, 1, 1), [-1 1]), 'sideways');

% events: up pressed and a mouse click (passed over), then left pressed; a
% tap of down within one frame is still seen in the event rows
UP = 265; DOWN = 264; LEFT = 263; RIGHT = 262;
gains = [0.1 0.5];
[h, step, held] = zelganKeyboardSteer(0, [], [1 1 UP 1 0 0; 1 2 1 1 0 0], gains);
assert(h == 0 && near(step, [0 0.5]) && held(UP + 1) && ~held(2), 'walking ahead');
[h, step, held] = zelganKeyboardSteer(h, held, [2 1 LEFT 1 0 0], gains);
assert(h == 0.1 && near(step, 0.5 * [-sin(0.1) cos(0.1)]), 'turning left while walking');
[h, step, held] = zelganKeyboardSteer(h, held, [1 1 UP 0 0 0; 1 1 LEFT 0 0 0; 1 1 RIGHT 1 0 0], gains);
assert(abs(h) < 1e-15 && near(step, [0 0]) && isequal(find(held), RIGHT + 1), 'released, right held');
[h, ~, held] = zelganKeyboardSteer(h, held, zeros(0, 6), gains);
assert(abs(h + 0.1) < 1e-15 && held(RIGHT + 1), 'a held key keeps acting');

% the two outputs: press and release of one key in a frame leave it up;
% -1 and codes past the table change nothing
[~, step, held] = zelganKeyboardSteer(0, [], [DOWN, -1], gains);
assert(near(step, [0 -0.5]) && held(DOWN + 1), 'backwards');
[~, ~, held] = zelganKeyboardSteer(0, held, [DOWN, DOWN]);
[~, ~, held] = zelganKeyboardSteer(0, held, [9999, -1]);
assert(~any(held) && numel(held) == 512, 'pressed and released in one frame');

% the ball: no motion at the first frame; dy walks, dx turns right (and
% steps right with a third gain)
[h, step, previous] = zelganBallSteer(1, [500 300], [], [0.01 0.002]);
assert(h == 1 && near(step, [0 0]) && isequal(previous, [500 300]), 'first frame');
[h, step, previous] = zelganBallSteer(0, [510 320], previous, [0.01 0.002]);
assert(abs(h + 0.02) < 1e-15 && near(step, zelganHeadingStep(-0.02, 0.2)), 'turn and walk');
[h, step] = zelganBallSteer(0, [500 300], previous, [0.01 0 0.05]);
assert(h == 0 && near(step, [-0.5 -0.2]), 'sideways: left and back');
% two sensors, a row each: the first's y walks, the second's y steps
% sideways, the turn is the mean of both x (the second's own gain, its sign
% flipped, undoes a mirrored mount); one sensor's call gives the same step
[h, step, previous] = zelganBallSteer(0, [0 0; 0 0], [], [0.01 0.002 0.05]);
assert(h == 0 && isequal(step, [0 0]) && isequal(previous, [0 0; 0 0]), 'two sensors: first frame');
[h, step] = zelganBallSteer(0, [10 20; 30 -4], previous, [0.01 0.002 0.05]);
assert(abs(h + 0.04) < 1e-15 && near(step, zelganHeadingStep(h, 0.2, -0.2)), 'two sensors: walk, turn, sideways');
[h, step] = zelganBallSteer(0, [10 20; -30 0], previous, [0.01 0.002 0 -0.002]);
assert(abs(h + 0.04) < 1e-15 && near(step, zelganHeadingStep(h, 0.2)), 'two sensors: the second mirrored');
[h, step] = zelganBallSteer(0, [10 20; 10 0], previous, [0.01 0.002]);
assert(isequal([h step], [h zelganHeadingStep(h, 0.2)]) && abs(h + 0.02) < 1e-15, 'two sensors, two gains');
wrongTwo = {
  [0 0; 0 0], [1 2],        [0.01 0.002],         'zelganBallSteer:shape', 'previous'
  [0 0; 0 0], [1 2 3 4],    [0.01 0.002],         'zelganBallSteer:shape', 'previous must be \[\] or 2 x 2'
  [0 0; 0 0], [],           [0.01 0.002 0 1 1],   'zelganBallSteer:shape', 'gains'
  [0 0; 0 NaN], [],         [0.01 0.002],         'zelganBallSteer:value', 'cursorPos'
  [0 0 0; 0 0 0], [],       [0.01 0.002],         'zelganBallSteer:shape', 'cursorPos'
};
for k = 1:size(wrongTwo, 1)
  assertRaises(@() zelganBallSteer(0, wrongTwo{k, 1:3}), wrongTwo{k, 4:5});
end

% speeds per second: up and left held 4 s (from 0.21 s, between frames) walk
% and turn as far at 30 as at 120 frames a second, each frame steered by the
% previous frame's keys and swap interval, as the runner does; the first
% frame's interval is NaN
gains = [0.8 1.5];
function [walked, turned] = holdFourSeconds(rate, gains)
  UP = 265; LEFT = 263;
  times = (0:ceil(5 * rate)) / rate;
  [heading, held, events, interval, walked] = deal(0, [], zeros(0, 6), NaN, 0);
  for k = 1:numel(times)
    [heading, step, held] = zelganKeyboardSteer(heading, held, events, gains, interval);
    walked = walked + norm(step);
    % the key moved since the last frame comes with this frame's events
    since = @(t) k > 1 && times(k - 1) < t && t <= times(k);
    events = zeros(0, 6);
    if since(0.21)
      events = [1 1 UP 1 0 times(k); 1 1 LEFT 1 0 times(k)];
    elseif since(4.21)
      events = [1 1 UP 0 0 times(k); 1 1 LEFT 0 0 times(k)];
    end
    if k > 1
      interval = times(k) - times(k - 1);
    end
  end
  turned = heading;
end
[walked30, turned30] = holdFourSeconds(30, gains);
[walked120, turned120] = holdFourSeconds(120, gains);
for moved = [walked30 turned30; walked120 turned120; 4 * gains(2) 4 * gains(1)]
  assert(all(abs(moved(1:2) / moved(3) - 1) < 0.02), '4 s at 30 and 120 frames a second: %g and %g, %g expected', ...
         moved(1), moved(2), moved(3));
end

% one frame per second: a long stall counts as 0.1 s; NaN (nothing measured
% yet) moves nothing but takes the keys; [] gains are the defaults, 3 rad
% and 3.6 a second
[h, step, held] = zelganKeyboardSteer(0, [], [1 1 UP 1 0 0; 1 1 LEFT 1 0 0], gains, NaN);
assert(h == 0 && isequal(step, [0 0]) && held(UP + 1) && held(LEFT + 1), 'not measured yet');
[h, step] = zelganKeyboardSteer(0, held, [], gains, 2.5);
assert(near(h, 0.1 * gains(1)) && near(step, zelganHeadingStep(h, 0.1 * gains(2))), 'a stall of 2.5 s');
[h, step] = zelganKeyboardSteer(0, held, [], [], 0.05);
assert(near(h, 0.15) && near(step, zelganHeadingStep(0.15, 0.18)), 'default gains per second');
wrong = {
  'a',        'zelganKeyboardSteer:class'
  [1 / 60 1], 'zelganKeyboardSteer:shape'
  -0.01,      'zelganKeyboardSteer:value'
  Inf,        'zelganKeyboardSteer:value'
};
for k = 1:size(wrong, 1)
  assertRaises(@() zelganKeyboardSteer(0, held, [], gains, wrong{k, 1}), wrong{k, 2}, 'interval');
end
assertRaises(@() zelganKeyboardSteer(0, held, [], [1 NaN], 1 / 60), 'zelganKeyboardSteer:value', 'gains');

% the ball: a first read far from the origin moves nothing; wrong gains are
% named
[h, step] = zelganBallSteer(0.5, [-4e5 9e5], [], [0.01 0.002]);
assert(h == 0.5 && isequal(step, [0 0]), 'first read far out');
wrong = {
  0.01,          'zelganBallSteer:shape'
  [1 2 3 4],     'zelganBallSteer:shape'
  [0.01 NaN],    'zelganBallSteer:value'
  [0.01 Inf 0],  'zelganBallSteer:value'
  'ab',          'zelganBallSteer:class'
  {0.01, 0.002}, 'zelganBallSteer:class'
};
for k = 1:size(wrong, 1)
  assertRaises(@() zelganBallSteer(0, [1 2], [0 0], wrong{k, 1}), wrong{k, 2}, 'gains');
end
