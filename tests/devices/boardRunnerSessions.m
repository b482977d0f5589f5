function boardRunnerSessions(said, commands, work, rate)
% boardRunnerSessions(said, commands, work, rate): test_boardRunner's two
% runner sessions with the simulated board, whose port and reports are in
% the file said, which takes the commands appended to the file commands
% and runs at rate times the host's pace.
  port = simulatorPort(said);
  corridor.floors = struct('area', [-1 1 0 20], 'color', [0.4 0.4 0.4]);
  corridor.walls = struct('from', {[-1 0], [1 0]}, 'to', {[-1 20], [1 20]}, 'color', [0.8 0.3 0.2]);
  corridor.start = [0 1 0];
  world = zelganWorld(corridor);
  small = {'windows', [0; 0; 64; 64; 0], 'input', -1};
  walkSession(world, small, port, said, commands, fullfile(work, 'walk'));
  latencySession(world, small, port, said, commands, fullfile(work, 'latency'), rate);
end

% 400 encoder steps at 20,000 a second walk 400 counts of 2^-10: the same
% bits as 1 + 400 / 1024.  A lick then ends the walk; the reward state's
% valve pulse and every frame's sync pulse are timed by the simulator.  The
% last state, blank, lasts a second, for the valve's edges to reach the
% log; 40 more steps then are logged but walk nowhere.
function walkSession(world, small, port, said, commands, folder)
  gain = 2 ^ -10;
  task.world = world;
  task.steer = 'encoder';
  % longer than a lap of the board's 16-bit timer (32.768 ms), with sync
  % pulses starting all along
  task.valve = 0.05;
  how = @(trial) setfield(trial, 'results', struct('how', find(strcmp(trial.ended.kind, ...
                 {'region', 'key', 'lick', 'until', 'time'})))); %#ok<SFLD>
  task.states = struct('name', {'walk', 'reward', 'after'}, 'licks', {true, false, false}, ...
                       'duration', {30, 0.2, 1}, 'reward', {false, true, false}, ...
                       'show', {'world', 'world', 'blank'}, 'enter', {[], how, []});
  task.results = {'how'};
  memo = containers.Map();
  watch = @(trial) walkWatch(trial, memo, commands, 1 + 400 * gain);
  % the shortest sync pulse: a busy machine may hand the simulated board
  % two frames' commands at once, and a longer pulse would join the two
  board = struct('port', port, 'encoder', gain, 'syncPulse', 20e-6);
  session = zelganRunSession(task, 'output', folder, small{:}, 'board', board, 'watch', watch);

  [frames, names] = readCsvTable(session.files.frames);
  y = frames(:, strcmp(names, 'y'));
  swaps = frames(:, strcmp(names, 'w1_swapTime'));
  assertSameBits(y(end), 1 + 400 * gain, 'the walk of 400 counts');
  events = readCsvTable(session.files.events);
  results = readCsvTable(session.files.trials);
  if results(end) ~= 3
    error('test:board', 'the walk ended by %d, not by the lick (3)', results(end));
  end
  encoder = events(events(:, 3) == 9, 4);
  if encoder(end) - encoder(1) ~= 440
    error('test:board', 'the encoder rows moved %d counts, not 440', encoder(end) - encoder(1));
  end
  % the mapping's error, and the board's stamp some microseconds late
  tolerance = max(events(events(:, 3) == 13, 4)) * 1e-6 + 20e-6;

  % the simulator's report, once it holds the valve's and every frame's sync pulse
  F = numel(y);
  report = '';
  deadline = zelganClock() + 20;
  while zelganClock() < deadline
    report = fileread(said);
    if size(outputs(report, 2, 1), 1) >= F && size(outputs(report, 1, 0), 1) >= 2
      break;
    end
    pause(0.05);
  end
  licks = driven(report, 4);
  logged = events(events(:, 3) == 10 & events(:, 4) == 1, [5 7]);
  if ~isequal(logged(:, 1), licks(:, 1)) || any(abs(logged(:, 2) - licks(:, 2)) > tolerance)
    error('test:board', 'licks logged %s, driven %s, within %g s', mat2str(logged, 9), mat2str(licks, 9), tolerance);
  end

  rise = outputs(report, 1, 1);
  fall = outputs(report, 1, 0);
  fall = fall(2:end, :);                      % the first: the pins set up
  sent = events(events(:, 3) == 11, :);
  if size(rise, 1) ~= 1 || size(fall, 1) ~= 1 || size(sent, 1) ~= 1 || ~isequal(sent([4 6]), [1 round(task.valve * 1e6)])
    error('test:board', 'one reward: valve rises %s, falls %s, pulses sent %s', mat2str(rise), ...
          mat2str(fall), mat2str(sent));
  end
  if abs(fall(3) - rise(3) - task.valve) > 10e-6 || rise(2) < sent(7) - tolerance
    error('test:board', 'a valve pulse of %.7f s from %.6f, sent at %.6f', fall(3) - rise(3), rise(2), sent(7));
  end
  valve = events(events(:, 3) == 10 & events(:, 4) == 4, [5 7]);
  if ~isequal(valve(:, 1), [1; 0]) || any(abs(valve(:, 2) - [rise(2); fall(2)]) > tolerance)
    error('test:board', 'the valve''s edges logged %s, driven at %s, within %g s', mat2str(valve, 9), ...
          mat2str([rise(2); fall(2)], 9), tolerance);
  end

  % every pulse the board gave, where the simulation kept its pace (see
  % boardSimulator.cpp), each of its length and after its frame's swap,
  % and none unasked: no "pulse" of a few microseconds, no stray high, no
  % pulse more than were sent
  sync = events(events(:, 3) == 12, :);
  % the line's changes from the first pulse sent on: the board sets the
  % line as it starts, which a busy simulator may show as a change too
  from = min(sync(:, 7)) - 0.01;
  syncRise = outputs(report, 2, 1);
  syncRise = syncRise(syncRise(:, 2) >= from, :);
  syncFall = outputs(report, 2, 0);
  syncFall = syncFall(syncFall(:, 2) >= from, :);
  lags = regexp(report, 'lag (\S+)', 'tokens');
  kept = max([0, str2double([lags{:}])]) < 5e-3;
  if ~isequal(sync(:, 4), (1:F)') || size(syncFall, 1) ~= size(syncRise, 1)
    error('test:board', '%d frames, %d sync pulses sent, %d rises and %d falls seen', F, size(sync, 1), ...
          size(syncRise, 1), size(syncFall, 1));
  end
  lengths = syncFall(:, 3) - syncRise(:, 3);
  stray = lengths > 1e-3;
  glitch = lengths < 10e-6;
  pulses = nnz(~stray & ~glitch);
  unasked = nnz(stray) + nnz(glitch) + max(0, pulses - F);
  if unasked > 0 || (kept && pulses < F)
    error('test:board', '%d frames, %d sync pulses sent, %d seen, and %d unasked: %s s', F, size(sync, 1), ...
          pulses, unasked, mat2str(lengths(stray | glitch)));
  end
  if any(abs(lengths - 20e-6) > 10e-6) || any(sync(:, 7) <= swaps) || ...
     (kept && any(syncRise(:, 2) < sync(:, 7) - tolerance))
    error('test:board', 'sync pulses of %s s, sent %s after their swaps, rising at %s', ...
          mat2str(lengths), mat2str(sync(:, 7) - swaps), mat2str(syncRise(:, 2)));
  end
end

function walkWatch(trial, memo, commands, goal)
  if strcmp(trial.state, 'after') && ~isKey(memo, 'blank')
    command(commands, 'steps 40 50');
    memo('blank') = true;
  end
  if ~strcmp(trial.state, 'walk')
    return;
  end
  if ~isKey(memo, 'steps')
    command(commands, 'steps 400 50');
    memo('steps') = true;
  elseif trial.pose(2) >= goal && ~isKey(memo, 'lick')
    command(commands, 'pin 4 0 0');
    command(commands, 'pin 4 1 30000');
    memo('lick') = true;
  end
end

% Four edges of the beam line, half a second apart; the photodiode follows
% the patch read back after every frame.  Each edge's latency in events.csv
% is the simulated truth within the board's stamps, and its time the edge's
% within the clock's error.  The board is the caller's, open before the
% session and after it.
function latencySession(world, small, port, said, commands, folder, rate)
  task.world = world;
  task.photodiode = struct('side', 0.5);
  task.states = struct('name', 'test', 'duration', 4);
  memo = containers.Map({'edges'}, {0});
  watch = @(trial) latencyWatch(trial, memo, commands);
  board = struct('port', '', 'latency', 2, 'syncEvery', 0);
  zelganBoard(0, port, 1e6);
  session = zelganRunSession(task, 'output', folder, small{:}, 'board', board, 'watch', watch);
  zelganBoard(1);
  zelganBoard(2);

  events = readCsvTable(session.files.events);
  tolerance = max(events(events(:, 3) == 13, 4)) * 1e-6 + 20e-6;
  report = fileread(said);
  beam = driven(report, 5);
  photodiode = driven(report, 6);
  photodiode = photodiode(2:end, :);          % the first: the patch as the session began
  latency = events(events(:, 3) == 14, [4 7]);
  if size(beam, 1) ~= 4 || size(photodiode, 1) ~= 4 || size(latency, 1) ~= 4
    error('test:board', '%d beam edges, %d photodiode edges, %d latencies', size(beam, 1), ...
          size(photodiode, 1), size(latency, 1));
  end
  truth = (photodiode(:, 2) - beam(:, 2)) * rate;   % on the board's clock
  % the board stamps an edge on entering its interrupt, tens of
  % microseconds late where other interrupts ran first
  if any(abs(latency(:, 1) * 1e-6 - truth) > 50e-6) || any(abs(latency(:, 2) - beam(:, 2)) > tolerance)
    error('test:board', 'latencies %s us, the truth %s us', mat2str(latency(:, 1)'), mat2str(round(truth' * 1e6)));
  end
end

function latencyWatch(trial, memo, commands)
  image = zelganFrameImage(zelganGLWindows(5, 1));
  level = double(image(end, end, 1) > 0.5);
  if ~isKey(memo, 'patch') || memo('patch') ~= level
    command(commands, sprintf('pin 6 %d 0', level));
    memo('patch') = level;
  end
  edges = memo('edges');
  if edges < 4 && trial.time - trial.start >= 0.3 + 0.5 * edges
    command(commands, sprintf('pin 5 %d 0', mod(edges, 2)));
    memo('edges') = edges + 1;
  end
end

function command(file, line)
  f = fopen(file, 'a');
  fprintf(f, '%s\n', line);
  fclose(f);
end

function rows = outputs(report, pin, level)
  % [level, hostTime, simulatedSeconds] of an output pin's changes to level
  found = regexp(report, sprintf('output %d %d (\\S+) (\\S+)', pin, level), 'tokens');
  rows = [repmat(level, numel(found), 1), reshape(str2double([found{:}]), 2, [])'];
end

function rows = driven(report, pin)
  % [level, hostTime] of what the simulator drove on an input pin
  found = regexp(report, sprintf('drove %d (\\d) (\\S+)', pin), 'tokens');
  rows = reshape(str2double([found{:}]), 2, [])';
end
