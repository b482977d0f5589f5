function port = simulatorPort(said)
% port = simulatorPort(said): the pseudo-terminal of the board's simulator
% (boardSimulator), from the file its output goes to, once it is there
% (10 s at most).
  port = '';
  deadline = zelganClock() + 10;
  while isempty(port) && zelganClock() < deadline
    pause(0.05);
    if exist(said, 'file')
      port = regexp(fileread(said), '/dev/\S+', 'match', 'once');
    end
  end
  if isempty(port)
    error('test:board', 'the simulator gave no port: %s', fileread(said));
  end
end
