function board = boardStart(settings, task)
% board = boardStart(settings, task): the runner's board from its checked
% settings (boardSettings), ready for the first frame; [] for none.  A
% board the settings name a port of is opened here and closed when the
% last copy of the struct goes, on every way out of the session; one open
% already (port '') stays open.  What the board sent before the session
% is passed over, and the encoder's position now is where steering starts.
  board = settings;
  if isempty(board)
    return;
  end
  board.closer = [];
  if ~isempty(board.port)
    zelganBoard(0, board.port, board.rate);
    board.closer = onCleanup(@() zelganBoard(2));
  end
  samples = zelganBoard(1);
  board.previous = [];
  if ~isempty(samples)
    board.previous = samples(end, 2);
  end
  board.steers = strcmp(task.steer, 'encoder');
  board.valveSeconds = task.valve;
  board.rows = zeros(0, 6);           % this frame's rows, logged after its swap
  board.clockLogged = [-Inf Inf];     % when the clock's error was last logged, and its value
  board.problems = zeros(1, 5);       % status(3:7) when last warned of
  board.patch = 0;                    % the latency test's patch level
  board.armed = [NaN NaN];            % the input edge awaiting the photodiode's: host and board times
end
