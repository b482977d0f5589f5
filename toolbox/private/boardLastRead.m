function [board, events] = boardLastRead(board, events)
% [board, events] = boardLastRead(board, events): on the session's last
% frame, what the board sent while the frame was drawn, read once more
% before the board closes, so that the edges and counts of the last frame
% join its events rather than being lost with the port.
  if isempty(board)
    return;
  end
  board = boardBeforeFrame(board, 0, [0 0], true, 0);
  events = [events; board.rows];
  board.rows = zeros(0, 6);
end
