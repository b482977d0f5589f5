function [heading, step, previous] = zelganBallSteer(heading, cursorPos, previous, gains)
%ZELGANBALLSTEER Walk with a ball or treadmill read as a mouse: cursor motion to turn and step.
%
%   [heading, step, previous] = zelganBallSteer(heading, cursorPos, previous, gains)
%
%   heading    the viewer's heading in radians (see zelganEyeSpace).
%   cursorPos  drawFrame's seventh output for a window opened with cursor
%              mode 1 (row 9 of windowParams): the cursor is captured and
%              its position is unbounded, so its change since the previous
%              frame is the ball's motion in mouse counts.  Or 2 x 2 for a
%              ball read by two sensors, a row each ([x y], such as
%              zelganPointers' motion summed per device): row 1 the sensor
%              whose y reads forward, row 2 the one whose y reads
%              sideways; the x of both reads the turn.
%   previous   cursorPos of the previous frame; [] at the start: the first
%              read moves nothing.  Never a placeholder such as [0 0]: the
%              whole way from it to the first real read would be motion.
%   gains      [forward, turn] or [forward, turn, sideways]: distance per
%              count of vertical motion, radians per count of horizontal
%              motion, and distance to the right per count of horizontal
%              motion (with two sensors: of the second sensor's vertical
%              motion).  With two sensors also [forward, turn, sideways,
%              turn2]: turn2 the second sensor's radians per count (default
%              turn), its sign flipped where the sensors see a turn in
%              opposite directions.  The cursor's y grows downwards: a
%              positive forward gain walks ahead when the ball moves the
%              cursor down.  Flip a sign to match how a sensor sits under
%              the ball.
%
%   heading    turned by gains(2) * dx to the right (clockwise seen from
%              above: the heading falls by it); with two sensors by the
%              mean of both sensors' turns.
%   step       double 1 x 2: gains(1) * dy ahead along the new heading, plus
%              gains(3) * dx (with two sensors the second sensor's dy) to
%              the right (zelganHeadingStep).
%   previous   cursorPos, to pass to the next call.
%
%   Errors: zelganBallSteer:arguments (fewer than 4 inputs),
%   zelganBallSteer:class (an input that is not real numbers),
%   zelganBallSteer:shape (heading not one value, cursorPos neither 2 nor
%   2 x 2, previous neither empty nor as cursorPos, gains neither 2 nor 3,
%   nor 4 with two sensors), zelganBallSteer:value (a value that is not
%   finite).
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
  sensors = 1 + isequal(size(cursorPos), [2 2]);
  cursorPos = checkNumbers(who, 'cursorPos', sensorRows(cursorPos), 2 * sensors);
  if ~(sensors == 1 || isempty(previous) || isequal(size(previous), [2 2]))
    error([who ':shape'], 'previous must be [] or 2 x 2 as cursorPos, not %s', mat2str(size(previous)));
  end
  previous = checkNumbers(who, 'previous', sensorRows(previous), [0, 2 * sensors]);
  counts = [2 3];
  if sensors == 2
    counts = [2 3 4];                       % and the second sensor's turn
  end
  gains = checkNumbers(who, 'gains', gains, counts);
  motion = zeros(1, 2 * sensors);
  if ~isempty(previous)
    motion = cursorPos - previous;
  end
  previous = cursorPos;
  turn = gains(2) * motion(1);
  sideways = motion(1);
  if sensors == 2
    previous = reshape(cursorPos, 2, 2)';
    % the two sensors' turns averaged; the second's y is the sideways
    turn2 = gains(2);
    if numel(gains) > 3
      turn2 = gains(4);
    end
    turn = (turn + turn2 * motion(3)) / 2;
    sideways = motion(4);
  end
  heading = heading - turn;
  if numel(gains) > 2
    step = zelganHeadingStep(heading, gains(1) * motion(2), gains(3) * sideways);
  else
    step = zelganHeadingStep(heading, gains(1) * motion(2));
  end
end

function values = sensorRows(values)
  % a 2 x 2 of two sensors as one row, [x1 y1 x2 y2]; anything else as given
  if isequal(size(values), [2 2])
    values = reshape(values', 1, 4);
  end
end
