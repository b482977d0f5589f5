% The runner's work for the I/O board per frame: zelganRunSession with the
% board (its firmware in the simulator, boardSimulator, built beside the
% modules), taking what the board sent, steering by the encoder, logging
% the board's rows and sending a sync pulse after every swap, against the
% same session without the board.  Three rounds of 200 frames each, without
% and with in turn, in a plain corridor in one 32 x 24 window; best and
% median frame interval of each (callTime in the frame table), over all
% rounds.  Draws in a private X server when there is no display.
1;

function intervals = frameIntervals(file)
  [~, ~, table] = zelganLogSummary(file);
  intervals = diff(table(:, 9 + 7));             % w1_callTime
end

if isempty(getenv('DISPLAY')) && isunix() && ~ismac()
  stopX = zelganStartXvfb(640, 480);
  xServer = onCleanup(stopX);
end
build = fileparts(fileparts(which('zelganBoard')));
work = tempname();
mkdir(work);
said = fullfile(work, 'simulator.txt');
[~, pid] = system(sprintf('"%s" "%s" 600 > "%s" 2>&1 & echo $!', ...
                          fullfile(build, 'tests', 'devices', 'simulator', 'boardSimulator'), ...
                          fullfile(build, 'firmware', 'boardFirmware.elf'), said));
simulator = onCleanup(@() system(['kill ' strtrim(pid)]));
port = '';
while isempty(port)
  pause(0.05);
  port = regexp(fileread(said), '/dev/\S+', 'match', 'once');
end

corridor.floors = struct('area', [-1 1 0 10], 'color', [0.4 0.4 0.4]);
corridor.walls = struct('from', {[-1 0], [1 0]}, 'to', {[-1 10], [1 10]}, 'color', [0.8 0.3 0.2]);
world = zelganWorld(corridor);
frames = 200;
plain = struct('world', world, 'states', struct('name', 'go'), 'photodiode', struct('side', 0.2));
walker = plain;
walker.steer = 'encoder';
board = struct('port', port, 'encoder', 1e-3);
% each session ends at a scripted Escape in its last frame
script = -ones(frames, 1);
script(frames) = 256;
options = {'windows', [0; 0; 32; 24; 0], 'input', script};
[without, with] = deal([]);
for round = 1:3
  session = zelganRunSession(plain, 'output', fullfile(work, sprintf('without%d', round)), options{:});
  without = [without; frameIntervals(session.files.frames)]; %#ok<AGROW>
  session = zelganRunSession(walker, 'output', fullfile(work, sprintf('with%d', round)), options{:}, ...
                             'board', board);
  with = [with; frameIntervals(session.files.frames)]; %#ok<AGROW>
end
clear simulator
if exist('confirm_recursive_rmdir', 'builtin'), confirm_recursive_rmdir(false); end
rmdir(work, 's');
fprintf('\nzelganRunSession with the board against without, a 32 x 24 window;\n');
fprintf('best and median of %d frames each, 3 rounds in turn\n', numel(without));
fprintf('%10s %10s %10s %10s %10s %10s\n', 'w/o best', 'with best', 'added', 'w/o med', 'with med', 'added');
fprintf('%7.3f ms %7.3f ms %7.3f ms %7.3f ms %7.3f ms %7.3f ms\n', 1e3 * min(without), 1e3 * min(with), ...
        1e3 * (min(with) - min(without)), 1e3 * median(without), 1e3 * median(with), ...
        1e3 * (median(with) - median(without)));
