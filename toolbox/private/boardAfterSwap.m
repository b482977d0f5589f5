function [board, events] = boardAfterSwap(board, frame, pending, events)
% [board, events] = boardAfterSwap(board, frame, pending, events): right
% after a frame's swap, its sync pulse (every syncEvery-th frame from the
% first; kind 12, code the frame) and a valve pulse for each reward the
% frame logs (kind 6 rows of pending; kind 11, code the reward's number,
% modifiers the pulse's microseconds), each at its send time; then the
% board's rows of the frame join its events.
  if isempty(board)
    return;
  end
  rows = board.rows;
  if board.syncEvery > 0 && mod(frame - 1, board.syncEvery) == 0
    rows(end + 1, :) = [0, 12, frame, 1, 0, zelganBoard(3, board.sync, board.syncPulse)];
  end
  for reward = pending(pending(:, 1) == 6, 2)'
    rows(end + 1, :) = [0, 11, reward, 1, round(board.valveSeconds * 1e6), ...
                        zelganBoard(3, board.valve, board.valveSeconds)]; %#ok<AGROW>
  end
  events = [events; rows];
  board.rows = zeros(0, 6);
end
