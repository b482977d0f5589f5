function [heading, step, previous] = zelganBallSteer(heading, cursorPos, previous, gains)
%ZELGANBALLSTEER Walk with a ball or treadmill read as a mouse: cursor motion to turn and step.
%
%   [heading, step, previous] = zelganBallSteer(heading, cursorPos, previous, gains)
%
%   heading    the viewer's heading in radians (see zelganEyeSpace).
%   cursorPos  drawFrame's seventh output for a window opened with cursor
%              mode 1 (row 9 of windowParams): the cursor is captured and
%              its position is unbounded, so its change since the previous
%              frame is the ball's motion in mouse counts.
%   previous   cursorPos of the previous frame; [] at the start: the first
%              read moves nothing.  Never a placeholder such as [0 0]: the
%              whole way from it to the first real read would be motion.
%   gains      [forward, turn] or [forward, turn, sideways]: distance per
%              count of vertical motion, radians per count of horizontal
%              motion, and distance to the right per count of horizontal
%              motion.  The cursor's y grows downwards: a positive forward
%              gain walks ahead when the ball moves the cursor down.  Flip a
%              sign to match how the sensor sits under the ball.
%
%   heading    turned by gains(2) * dx to the right (clockwise seen from
%              above: the heading falls by it).
%   step       double 1 x 2: gains(1) * dy ahead along the new heading, plus
%              gains(3) * dx to the right (zelganHeadingStep).
%   previous   cursorPos, to pass to the next call.
%
%   Errors: zelganBallSteer:arguments (fewer than 4 inputs),
%   zelganBallSteer:class (an input that is not real numbers),
%   zelganBallSteer:shape (heading not one value, cursorPos not 2, previous
%   neither empty nor 2, gains neither 2 nor 3), zelganBallSteer:value (a
%   value that is not finite).
%
%   Example (a ball under window 1):
%     windowParams(9, 1) = 1;              % cursor disabled: relative motion
%     previous = [];
%     ... every frame:
%     [~, ~, ~, ~, ~, ~, cursor] = zelganGLWindows(1, ...);
%     [heading, step, previous] = zelganBallSteer(heading, cursor, previous, [0.002 0.004]);
%
%   See also zelganHeadingStep, zelganKeyboardSteer, zelganGLWindows.
  who = 'zelganBallSteer';
  if nargin < 4
    error([who ':arguments'], 'syntax: [heading, step, previous] = zelganBallSteer(heading, cursorPos, previous, gains)');
  end
  heading = checkNumbers(who, 'heading', heading, 1);
  cursorPos = checkNumbers(who, 'cursorPos', cursorPos, 2);
  previous = checkNumbers(who, 'previous', previous, [0 2]);
  gains = checkNumbers(who, 'gains', gains, [2 3]);
  motion = [0 0];
  if ~isempty(previous)
    motion = cursorPos(1:2) - previous(1:2);
  end
  previous = cursorPos;
  heading = heading - gains(2) * motion(1);
  if numel(gains) > 2
    step = zelganHeadingStep(heading, gains(1) * motion(2), gains(3) * motion(1));
  else
    step = zelganHeadingStep(heading, gains(1) * motion(2));
  end
end
