function boardSession(said)
% boardSession(said): a session with the board the simulator runs, its port's
% name in the file said (test_zelganBoard.m).
  port = simulatorPort(said);

  zelganBoard(0, port, 1e6);
  assertRaises(@() zelganBoard(0, port, 1e6), 'zelganBoard:open', port);
  % the simulator answers the valve's opening with 400 steps of the encoder
  samples = zelganBoard(1);
  start = samples(end, 2);
  sent = zelganBoard(3, 4, 0.01);
  position = start;
  valve = zeros(0, 3);
  deadline = zelganClock() + 20;  % on a busy machine bytes come late
  while (position < start + 400 || size(valve, 1) < 2) && zelganClock() < deadline
    pause(0.01);
    [samples, edges, status] = zelganBoard(1);
    if ~isempty(samples)
      position = samples(end, 2);
    end
    valve = [valve; edges(edges(:, 2) == 4, :)];
  end
  if position ~= start + 400
    error('test:board', 'the encoder moved %g steps, not 400', position - start);
  end
  if ~isequal(size(status), [1 7]) || any(status(3:7) ~= 0)
    error('test:board', 'status %s after a clean session', mat2str(status));
  end
  if ~isequal(valve(:, 3), [1; 0]) || valve(1, 1) < sent - 1e-3
    error('test:board', 'valve edges %s after a pulse sent at %.6f', mat2str(valve), sent);
  end
  % its length on the host's clock is as exact as the simulation's pace on a
  % busy machine (the board's own timing is tested in simulator/)
  if ~(diff(valve(:, 1)) > 0 && diff(valve(:, 1)) < 0.1)
    error('test:board', 'a pulse of 10 ms lasted %g s', diff(valve(:, 1)));
  end

  % clear closes the board: the port opens again at once
  clear zelganBoard
  zelganBoard(0, port, 1e6);
  zelganBoard(2);
  assertRaises(@() zelganBoard(1), 'zelganBoard:closed', 'no board is open');
end
