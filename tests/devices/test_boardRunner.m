% The runner's board option refused where it cannot serve the task; the
% runner with the board's firmware in its simulator (boardSimulator,
% built beside the modules, its pins driven by the commands this test
% appends to a file): encoder steps walk the subject by their distance, the
% licks land in events.csv within the clock mapping's error and end their
% state, a reward sends a valve pulse of the task's length, every frame a
% sync pulse; then the latency self-test, the photodiode looped to the patch
% read back from the window.  The simulation runs at half the host's pace,
% so that it keeps its due times on a busy machine: the board's clock then
% runs at half the host's.
work = getenv('ZELGAN_TEST_WORK');

% a board that cannot serve the task is refused before anything is made
world = zelganWorld(struct('walls', struct('from', [-1 2], 'to', [1 2])));
plain = struct('world', world, 'states', struct('name', 'run', 'duration', 0.1));
walker = setfield(plain, 'steer', 'encoder'); %#ok<SFLD>
licker = plain;
licker.states.licks = true;
refusals = {
  plain, 7, 'class', 'a port name or one struct'
  plain, struct('port', '/dev/null', 'pins', 3), 'field', 'board has an unknown field "pins"'
  plain, struct('port', '/dev/null', 'valve', 5), 'value', 'sync output line: 4 or 5, not the valve'
  plain, struct('port', '/dev/null', 'lick', 4), 'value', 'lick sensor''s input line'
  plain, struct('port', '/dev/null', 'syncPulse', 10e-6), 'value', 'syncPulse'
  plain, struct('port', '/dev/null', 'latency', 1), 'value', 'must have one \(task.photodiode\)'
  walker, [], 'value', 'steer needs a board'
  walker, '/dev/null', 'value', 'board.encoder must give the distance per count'
  licker, [], 'value', 'licks needs a board'
};
for k = 1:size(refusals, 1)
  folder = fullfile(work, sprintf('refused%d', k));
  assertRaises(@() zelganRunSession(refusals{k, 1}, 'output', folder, 'board', refusals{k, 2}), ...
               ['zelganRunSession:' refusals{k, 3}], refusals{k, 4});
  assert(~exist(folder, 'dir'), 'refusal %d made the session folder', k);
end

build = fileparts(fileparts(which('zelganBoard')));
simulator = fullfile(build, 'tests', 'devices', 'simulator', 'boardSimulator');
firmware = fullfile(build, 'firmware', 'boardFirmware.elf');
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
