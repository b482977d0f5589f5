% zelganBoard from Octave: port names as char rows, a session with the
% board's firmware in its simulator (boardSimulator, built beside the
% modules), and "clear zelganBoard" closing the board so that its port is
% free again at once.
assertRaises(@() zelganBoard(0, '/dev/zelgan-no-such-port', 1e6), 'zelganBoard:port', ...
             '/dev/zelgan-no-such-port');
assertRaises(@() zelganBoard(0, '/dev/null', 1e6), 'zelganBoard:port', 'not a serial port');
assertRaises(@() zelganBoard(0, ['/dev/' char(0)], 1e6), 'zelganBoard:value', 'codes 1 to 255');
assertRaises(@() zelganBoard(0, ['/dev'; 'null'], 1e6), 'zelganBoard:shape', 'one row');
assertRaises(@() zelganBoard(0, {'/dev/null'}, 1e6), 'zelganBoard:class', 'char row');
assertRaises(@() zelganBoard(1), 'zelganBoard:closed', 'no board is open');

build = fileparts(fileparts(which('zelganBoard')));
simulator = fullfile(build, 'tests', 'devices', 'simulator', 'boardSimulator');
firmware = fullfile(build, 'firmware', 'boardFirmware.elf');
% in the background for 6 s, its port's name in a file of the test's own folder
said = fullfile(getenv('ZELGAN_TEST_WORK'), 'simulator.txt');
system(sprintf('"%s" "%s" 6 > "%s" 2>&1 &', simulator, firmware, said));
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

zelganBoard(0, port, 1e6);
assertRaises(@() zelganBoard(0, port, 1e6), 'zelganBoard:open', port);
% the simulator answers the valve's opening with 400 steps of the encoder
samples = zelganBoard(1);
start = samples(end, 2);
sent = zelganBoard(3, 4, 0.01);
position = start;
valve = zeros(0, 3);
deadline = zelganClock() + 3;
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
if ~isequal(size(status), [1 7]) || status(3) ~= 0 || status(6) ~= 0
  error('test:board', 'status %s after a clean session', mat2str(status));
end
if ~isequal(valve(:, 3), [1; 0]) || valve(1, 1) < sent - 1e-3
  error('test:board', 'valve edges %s after a pulse sent at %.6f', mat2str(valve), sent);
end
if abs(diff(valve(:, 1)) - 0.01) > 1e-3
  error('test:board', 'a pulse of 10 ms lasted %g s', diff(valve(:, 1)));
end

% clear closes the board: the port opens again at once
clear zelganBoard
zelganBoard(0, port, 1e6);
zelganBoard(2);
assertRaises(@() zelganBoard(1), 'zelganBoard:closed', 'no board is open');
