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
% in the background, its port's name in a file of the test's own folder; it
% ends after 60 s, or when the test is done with it
said = fullfile(getenv('ZELGAN_TEST_WORK'), 'simulator.txt');
[~, pid] = system(sprintf('"%s" "%s" 60 > "%s" 2>&1 & echo $!', simulator, firmware, said));
try
  boardSession(said);
catch err
  system(['kill ' strtrim(pid)]);
  rethrow(err);
end
system(['kill ' strtrim(pid)]);
