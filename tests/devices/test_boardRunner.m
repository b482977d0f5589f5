% The runner with the board's firmware in its simulator (boardSimulator,
% built beside the modules, its pins driven by the commands this test
% appends to a file): encoder steps walk the subject by their distance, the
% licks land in events.csv within the clock mapping's error and end their
% state, a reward sends a valve pulse of the task's length, every frame a
% sync pulse; then the latency self-test, the photodiode looped to the patch
% read back from the window.  The simulation runs at half the host's pace,
% so that it keeps its due times on a busy machine: the board's clock then
% runs at half the host's.
build = fileparts(fileparts(which('zelganBoard')));
simulator = fullfile(build, 'tests', 'devices', 'simulator', 'boardSimulator');
firmware = fullfile(build, 'firmware', 'boardFirmware.elf');
work = getenv('ZELGAN_TEST_WORK');
said = fullfile(work, 'simulator.txt');
commands = fullfile(work, 'commands.txt');
% in the background, ending after 300 s or when the test is done with it
rate = 0.5;
[~, pid] = system(sprintf('"%s" "%s" 300 "%s" %g > "%s" 2>&1 & echo $!', simulator, firmware, commands, rate, said));
try
  boardRunnerSessions(said, commands, work, rate);
catch err
  system(['kill ' strtrim(pid)]);
  rethrow(err);
end
system(['kill ' strtrim(pid)]);
