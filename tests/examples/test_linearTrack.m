% The linear track on the runner, headless, its trials.csv checked against
% its own frame and event tables: a lap runs to the frame entering the zone
% (its zoneTime), a reward at the zone's first frame and at no lick, the
% licks counted are the lick presses seen in the zone's frames and no
% others, the zone ends at the first frame out of it or 2 s after its
% entry, and the next lap walks on from the start.  Once with the example's
% own script (1, 2 and 0 licks), once walking straight through the zone
% licking every other frame from the start, on a rig.
global shots
shots = {};
function look(trial)
  % both windows read back at the first zone frame, the reward's flash
  global shots
  if strcmp(trial.state, 'zone') && isempty(shots)
    shots = {zelganGLWindows(5, 1), zelganGLWindows(5, 2)};
  end
end
function laps = checkLaps(session)
  [t, f, events] = sessionTables(session);
  [trialOf, stateOf, swap, x, y, step] = deal(f('trial'), f('state'), f('w1_swapTime'), f('x'), f('y'), ...
                                              [f('stepX'), f('stepY')]);
  [laps, zoneTime, firstLick] = deal(t('licks'), t('zoneTime'), t('firstLick'));
  assertSameBits(t('outcome'), ones(session.trials, 1), 'every lap completed');
  assertSameBits(t('condition'), ones(session.trials, 1), 'one condition: every lap in its row');
  assert(all(diff(f('w2_swapTime')) > 0), 'the ring window draws every frame');
  rewards = events(events(:, 3) == 6, 1);
  presses = events(events(:, 2) == 1 & events(:, 3) == 1 & events(:, 4) == 32 & events(:, 5) == 1, 1);
  for k = 1:session.trials
    run = find(trialOf == k & stateOf == 1);
    zone = find(trialOf == k & stateOf == 2);
    assert(~isempty(zone) && zone(1) == run(end) + 1 && all(diff([run; zone]) == 1), ...
           'lap %d: the run, then the zone', k);
    entered = events(events(:, 3) == 3 & events(:, 4) == 1 & events(:, 5) == 1 & ismember(events(:, 1), run), 1);
    assert(isequal(entered, run(end)) && y(run(end)) >= 9 && y(run(end)) <= 10, ...
           'lap %d: the run ends entering the zone', k);
    assert(abs(zoneTime(k) - swap(run(end))) < 1e-6, 'lap %d: zoneTime is the swap of the frame entering it', k);
    assert(isequal(rewards(ismember(rewards, [run; zone])), zone(1)), 'lap %d: one reward, at the zone''s first frame', k);
    licks = presses(ismember(presses, zone(y(zone) >= 9 & y(zone) <= 10)));
    assert(laps(k) == numel(licks), 'lap %d: %d licks counted, %d in the zone', k, laps(k), numel(licks));
    if isempty(licks)
      assert(isnan(firstLick(k)), 'lap %d: a first lick without a lick', k);
    else
      assert(abs(firstLick(k) - swap(licks(1))) < 1e-6, 'lap %d: firstLick is the swap of the frame with the first', k);
    end
    over = find(y(zone) < 9 | y(zone) > 10 | swap(zone) - swap(run(end)) >= 2, 1);
    assert(over == numel(zone), 'lap %d: the zone ends at its frame %d of %d', k, over, numel(zone));
    assert(sum(events(:, 3) == 4 & events(:, 4) == 2 & ismember(events(:, 1), zone)) <= 1, ...
           'lap %d: the zone entered once, licks or not', k);
    if k > 1
      assert(all(abs([x(run(1)), y(run(1))] - ([0 0.5] + step(run(1), :))) < 1e-6), ...
             'lap %d: walks on from the start', k);
    end
  end
end

session = linearTrack('trials', 3, 'steer', 'script', 'output', fullfile(getenv('ZELGAN_TEST_WORK'), 'script'), ...
                      'watch', @look);
assert(strcmp(session.ended, 'done') && session.trials == 3, 'three laps done');
assertSameBits(checkLaps(session)', [1 2 0], 'the script licks 1, 2 and 0 times');
for w = 1:2
  pixels = reshape(shots{w}, 3, size(shots{w}, 2), []);
  patch = pixels(:, end - 47:end, 1:48);                 % side 0.2 of 480 rows, bottom-right
  assert(all(patch(:) == 1), 'window %d: the photodiode patch flashes white at the reward', w);
  assert(size(unique(round(reshape(pixels, 3, [])' * 255), 'rows'), 1) > 6, 'window %d shows the track', w);
end
assert(~isequal(shots{1}, shots{2}), 'a flat and a ring window');

% through the zone, licking all the way: licks on the run are not counted;
% on a rig that gives the windows by their roles, the ring's first
through = repmat([265 32; 265 -1], 400, 1);
rig = struct('windows', struct('role', {'ring', 'flat'}, 'constants', {[0.4625 0.4929], []}, 'focal', {[], 1}, ...
                               'place', {[0; 0; 240; 240; 0], [240; 0; 240; 240; 0]}), ...
             'world', struct('unit', 'm', 'farthest', 1000), 'bodyRadius', 0.3);
session = linearTrack('trials', 2, 'input', through, 'rig', rig, ...
                      'output', fullfile(getenv('ZELGAN_TEST_WORK'), 'through'));
kept = zelganLoadRig(session.files.rig);
assert(isequal(kept.windows, rig.windows), 'the rig kept in the session folder');
licks = checkLaps(session);
events = readCsvTable(session.files.events);
assert(all(licks > 0) && sum(events(:, 3) == 1 & events(:, 4) == 32 & events(:, 5) == 1) > sum(licks), ...
       'licks in the zone counted, on the run not');
assertRaises(@() linearTrack('steer', 'mouse'), 'linearTrack:steer', 'keys.*script');
