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
