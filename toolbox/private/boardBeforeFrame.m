function [board, step, level] = boardBeforeFrame(board, heading, step, blank, level)
% [board, step, level] = boardBeforeFrame(board, heading, step, blank, level):
% everything the board sent since the last frame, taken without waiting,
% and its rows for the event table kept for after the swap: the encoder's
% newest position (kind 9), every edge (10) and the clock mapping's error
% bound (13), once a second and as soon as it grows by a quarter.  Where
% the task steers by the encoder its counts give the step (none in a blank
% state).  In the latency test an edge of the test's input flips the patch
% drawn next, and the photodiode's next edge answers it (kind 14).
  if isempty(board)
    return;
  end
  [samples, edges, status, edgeTimes] = zelganBoard(1);
  if board.steers
    % the counts of a blank state are passed over, not carried into the next
    [~, encoderStep, board.previous] = zelganEncoderSteer(heading, samples, board.previous, board.encoder);
    if ~blank
      step = encoderStep;
    end
  end
  rows = [zeros(size(edges, 1), 1), repmat(10, size(edges, 1), 1), edges(:, [2 3]), ...
          zeros(size(edges, 1), 1), edges(:, 1)];
  if ~isempty(samples)
    rows = [0, 9, samples(end, 2), 1, 0, samples(end, 1); rows];
    if samples(end, 1) - board.clockLogged(1) >= 1 || status(1) > 1.25 * board.clockLogged(2)
      board.clockLogged = [samples(end, 1), status(1)];
      rows(end + 1, :) = [0, 13, ceil(status(1) * 1e6), 1, 0, samples(end, 1)];
    end
  end
  if board.latency ~= 0
    [board, rows] = latencyTest(board, edges, edgeTimes, rows);
    level = board.patch;
  end
  board.rows = [board.rows; rows];
  if any(status(3:7) > board.problems)
    warning('zelganRunSession:board', ['the board lost data: %d frames lost, %d corrupt stretches, ' ...
            '%d edges dropped, %d encoder faults, %d discarded since it opened'], status(3:7));
    board.problems = status(3:7);
  end
end

function [board, rows] = latencyTest(board, edges, edgeTimes, rows)
  % one edge tested at a time: the input's edges while one awaits its
  % answer are passed over, so that each flip answers one edge.  A
  % photodiode edge answers only an edge of an earlier call, whose flip has
  % been drawn since; the latency is the difference of the two edges' times
  % on the board's own clock.  An edge unanswered for a second (no
  % photodiode, or one that missed the flip) is logged with -1.
  answers = find(edges(:, 2) == 3 & edges(:, 1) > board.armed(1), 1);
  if ~isempty(answers)
    rows(end + 1, :) = [0, 14, round((edgeTimes(answers) - board.armed(2)) * 1e6), 1, 0, board.armed(1)];
    board.armed = [NaN NaN];
  elseif zelganClock() - board.armed(1) > 1
    rows(end + 1, :) = [0, 14, -1, 1, 0, board.armed(1)];
    board.armed = [NaN NaN];
  end
  input = find(edges(:, 2) == board.latency, 1);
  if isnan(board.armed(1)) && ~isempty(input)
    board.armed = [edges(input, 1), edgeTimes(input)];
    board.patch = 1 - board.patch;
  end
end
