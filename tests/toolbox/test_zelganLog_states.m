% The summary of a session folder on a fixture with known times (eighths
% of a second, so every figure is exact): frame timing split by state, each
% state's late frames, and the latency from each key and button event to
% each window's swap of the first frame drawn after it.  Without the new
% options the summary and its text are the plain ones.
work = getenv('ZELGAN_TEST_WORK');
folder = fullfile(work, 'session');
mkdir(folder);
p = 1 / 8;
% frames 1-6 run (state 1), 7-10 the interval (state 2); frames 5 and 8
% come a refresh late.  Window 1 draws from half a period before its swap,
% window 2 a quarter, and swaps a quarter period after window 1; its
% refresh period is unknown.
swaps = 1 + p * [0 1 2 3 5 6 7 9 10 11]';
frames = numel(swaps);
missed = [0 0 0 0 1 1 1 2 2 2]';
state = [1 1 1 1 1 1 2 2 2 2]';
intervals = [NaN; diff(swaps)];
timing1 = [(1:frames)', swaps, intervals, missed, p * ones(frames, 1), ones(frames, 1), swaps - p / 2, swaps];
timing2 = [(1:frames)', swaps + p / 4, intervals, zeros(frames, 1), NaN(frames, 1), zeros(frames, 1), ...
           swaps, swaps + p / 4];
% events by the frame that polled them: [window kind code action modifiers time]
events = cell(frames, 1);
events{2} = [1 1 265 1 0 swaps(2) + p / 8];           % to frame 3: 7/8 p, 9/8 p
events{4} = [1 2 0 1 0 swaps(4) + p / 4; ...           % a button, to frame 5: 7/4 p, 2 p
             2 1 265 1 0 swaps(5) - p / 2];            % at frame 5's start: p / 2, 3/4 p
events{7} = [1 1 265 0 0 swaps(7) + p / 2];           % a release, to frame 8: 3/2 p, 7/4 p
events{10} = [1 1 32 1 0 swaps(10) + p / 8];          % after the last frame: none
frameLog = zelganLogOpen({fullfile(folder, 'frames.csv'), fullfile(folder, 'events.csv')}, 2, [], [], ...
                         {'trial', 'state'});
for f = 1:frames
  regions = zeros(0, 2);
  if f == 3
    regions = [1 1];                                   % a region entered: no input
  end
  frameLog = zelganLogFrame(frameLog, [timing1(f, :); timing2(f, :)], [0 f 0.6 0], [0 1], false, ...
                            events{f}, regions, [1, state(f)]);
end
zelganLogClose(frameLog);
fid = fopen(fullfile(folder, 'session.json'), 'w');
fprintf(fid, '{"seed": 1, "states": ["run", "interval"]}');
fclose(fid);

[summary, text] = zelganLogSummary(folder);
% each state's [frames median p99 max late] per window
expected = {[6 p 2 * p 2 * p 1; 4 p 2 * p 2 * p 1], [6 p 2 * p 2 * p NaN; 4 p 2 * p 2 * p NaN]};
for w = 1:2
  s = summary(w).states;
  assert(isequal([s.state], [1 2]) && isequal({s.name}, {'run', 'interval'}), 'window %d: the states', w);
  assertSameBits([[s.frames]', [s.medianInterval]', [s.p99Interval]', [s.maxInterval]', [s.lateFrames]'], ...
                 expected{w}, sprintf('window %d: figures per state', w));
end
% latencies, window 1: 7/8, 7/4, 1/2, 3/2 p; window 2 a quarter p later
assertSameBits([summary.inputEvents; summary.medianLatency; summary.p99Latency], ...
               [4 4; 19 / 16 * p, 23 / 16 * p; 7 / 4 * p, 2 * p], 'input to swap');
for line = {'window 1, state 2 (interval): 4 frames, 1 late; interval median 125.00 ms, 99% 250.00 ms, max 250.00 ms', ...
            'window 2, state 1 (run): 6 frames, late unknown (refresh rate unknown); interval median 125.00 ms', ...
            'window 1: input to swap over 4 key and button events: median 148.44 ms, 99% 218.75 ms'}
  assert(~isempty(strfind(text, line{1})), 'no line "%s" in\n%s', line{1}, text);
end

% a plain call: the summary and text of before, its lines among the folder's
[plain, plainText] = zelganLogSummary(fullfile(folder, 'frames.csv'));
kept = rmfield(summary, {'states', 'inputEvents', 'medianLatency', 'p99Latency'});
assert(isequaln(plain, kept), 'the plain summary');
plainLines = strsplit(plainText, sprintf('\n'));
assert(numel(plainLines) == 4 && all(ismember(plainLines, strsplit(text, sprintf('\n')))), 'the plain text');
% the options one by one, on the frame table
[only] = zelganLogSummary(fullfile(folder, 'frames.csv'), 'events', fullfile(folder, 'events.csv'));
assert(~isfield(only, 'states') && isequal([only.inputEvents], [4 4]), 'events alone');
[only] = zelganLogSummary(fullfile(folder, 'frames.csv'), 'states', true);
assert(isfield(only, 'states') && ~isfield(only, 'inputEvents'), 'states alone');

plainLog = zelganLogOpen(fullfile(work, 'plain.csv'), 1);
zelganLogClose(zelganLogFrame(plainLog, timing1(1, :), [0 0 0.6 0], [0 0], false));
broken = fullfile(work, 'broken-events.csv');
fid = fopen(broken, 'w');
fprintf(fid, 'frame,window,kind,code,action,modifiers,time\n1,1,1,265,1,0,1.5\n2,1,1,x,1,0,1.6\n');
fclose(fid);
cases = {
  {plainLog.file, 'states', true},                            'zelganLogSummary:value', 'no state column'
  {folder, 'states', 2},                                      'zelganLogSummary:value', 'true or false'
  {folder, 'latency', true},                                  'zelganLogSummary:arguments', 'unknown option latency'
  {folder, 'states'},                                         'zelganLogSummary:arguments', 'name, value pairs'
  {plainLog.file, 'events', plainLog.file},                   'zelganLogSummary:file', 'not an event table'
  {plainLog.file, 'events', fullfile(work, 'none.csv')},      'zelganLogSummary:file', 'cannot read the event table'
  {plainLog.file, 'events', broken},                          'zelganLogSummary:row', 'line 3: field 4 \(code\) is "x"'
};
for k = 1:size(cases, 1)
  assertRaises(@() zelganLogSummary(cases{k, 1}{:}), cases{k, 2}, cases{k, 3});
end
