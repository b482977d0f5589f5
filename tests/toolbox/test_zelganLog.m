% The frame log on synthetic timing rows: the rows are on disk as the frames
% run, both tables read back with their frame numbers, the summary's
% figures, the interval plot, and the refused calls.
work = getenv('ZELGAN_TEST_WORK');
file = fullfile(work, 'frames.csv');
p = 1 / 60;

% window 1: 16 frames of jitter below 1.5 p, one gap of 0.1 s (5 missed) at
% frame 9 and one of 1 s at frame 14 (59 missed); window 2 swaps with
% interval 0, knows no period and shows intervals 2 ms longer (apart in the plot)
intervals = p + 1e-4 * [NaN 1 -2 3 -1 2 0 -3 NaN 1 -1 2 0 NaN 1 -2]';
intervals(9) = 0.1;
intervals(14) = 1;
missed = cumsum([0; round(intervals(2:end) / p) - 1] .* [0; intervals(2:end) > 1.5 * p]);
swapTimes = 5 + cumsum([0; intervals(2:end)]);
frames = numel(intervals);
timing1 = [(1:frames)', swapTimes, intervals, missed, p * ones(frames, 1), ones(frames, 1), ...
           swapTimes - 0.012, swapTimes - 0.004];
timing2 = [timing1(:, 1), swapTimes + 3e-4, intervals + 2e-3, zeros(frames, 1), NaN(frames, 1), ...
           zeros(frames, 1), swapTimes - 0.003, swapTimes - 1e-4];
keys = [1 1 65 1 0 5.01; 1 1 66 1 0 5.02; 2 2 0 1 2 5.03];

frameLog = zelganLogOpen(file, 2, 0);     % handed to the system at every frame
closer = onCleanup(@() zelganLogClose(frameLog));
for f = 1:frames
  events = zeros(0, 6);
  changes = zeros(0, 2);
  if f == 3, events = keys; end
  if f == 6, changes = [2 1; 1 0]; end
  frameLog = zelganLogFrame(frameLog, [timing1(f, :); timing2(f, :)], [f, -f, 0.6, f / 10], [0.1 f], f == 4, ...
                       events, changes);
  if f == 10
    % a crash here keeps every frame so far: read the table while it is
    % open, and as a crash in the middle of a row would leave it
    [~, ~, onDisk] = zelganLogSummary(file);
    assert(size(onDisk, 1) == 10 && onDisk(end, 1) == 10, 'rows on disk before closing');
    text = fileread(file);
    cut = fullfile(work, 'cut.csv');
    fid = fopen(cut, 'w');
    fprintf(fid, '%s', text(1:end - 20));
    fclose(fid);
    [~, ~, onDisk] = zelganLogSummary(cut);
    assert(size(onDisk, 1) == 9, 'a row cut short is read');
  end
end
assertRaises(@() zelganLogFrame(frameLog, timing1(1, :), [0 0 0 0], [0 0], 0), ...
             'zelganLogFrame:shape', '2 x 8');
assertRaises(@() zelganLogFrame(frameLog, [], [0 0 0 0], [0 0], 0, [1 2 3]), 'zelganLogFrame:shape', '6 columns');
clear closer;                        % a copy from the start closes the files
assert(~any(ismember(fopen('all'), [frameLog.fid, frameLog.eventFid])), 'files left open');

[summary, text, table] = zelganLogSummary(file);
assert(size(table, 1) == frames, 'the refused calls wrote no row');
expected = [(1:frames)', (1:frames)', -(1:frames)', 0.6 * ones(frames, 1), (1:frames)' / 10, ...
            0.1 * ones(frames, 1), (1:frames)', double((1:frames)' == 4), ...
            [0 0 3 0 0 2 zeros(1, frames - 6)]', timing1, timing2];
assert(isequal(isnan(table), isnan(expected)) && max(abs(table(:) - expected(:))) < 1e-6, ...
       'frame table round trip to the microsecond');
fid = fopen(frameLog.eventFile, 'r');
assert(strcmp(fgetl(fid), 'frame,window,kind,code,action,modifiers,time'), 'event header');
events = textscan(fid, '%f %f %f %f %f %f %f', 'Delimiter', ',', 'CollectOutput', true);
fclose(fid);
regionRows = [6 0 3 2 1 0 swapTimes(6); 6 0 3 1 0 0 swapTimes(6)];
assert(max(max(abs(events{1} - [3 * ones(3, 1), keys; regionRows]))) < 1e-6, ...
       'events and region changes with their frame');

shown = sort(intervals(isfinite(intervals)));
assert(numel(summary) == 2 && summary(1).frames == frames && summary(1).missedFrames == 5 + 59 && ...
       abs(summary(1).refreshPeriod - p) < 1e-6 && summary(2).missedFrames == 0 && isnan(summary(2).refreshPeriod), ...
       'frames, missed frames and periods');
figures = [summary.medianInterval; summary.p99Interval; summary.maxInterval];
assert(max(max(abs(figures - [median(shown); 1; 1] - [0 2e-3]))) < 1e-6, 'median, 99%, max');
assert(numel(strfind(text, sprintf('\n'))) == 3 && ~isempty(strfind(text, '64 missed')), text);

% a log without timing (an older renderer): frames without figures
plain = fullfile(work, 'plain.csv');
frameLog = zelganLogOpen(plain, 1);
frameLog = zelganLogFrame(frameLog, [], [0 0 0 0], [0 0], 0);
zelganLogClose(frameLog);
summary = zelganLogSummary(plain);
assert(summary.frames == 0 && isnan(summary.maxInterval), 'no timing, no figures');

% the plot: lines at p and 1.5 p, both windows' dots, the 1 s gap on the top edge
png = fullfile(work, 'intervals.png');
image = zelganLogPlot(file, png);
assert(isequal(imread(png), image) && isequal(size(image), [480 960 3]), 'PNG written');
pixels = reshape(double(image), [], 3) / 255;
for colour = {[0 0.6 0], [0.85 0 0], [0 0.3 0.9], [1 0.5 0]}
  assert(any(all(abs(pixels - colour{1}) < 0.01, 2)), 'colour %s missing', mat2str(colour{1}));
end
top = squeeze(image(480 - 420, :, :));     % the plot's top edge, 420 pixels up
assert(any(all(abs(double(top) / 255 - [1 0.5 0]) < 0.01, 2)), 'the long gap clipped to the top');

assertRaises(@() zelganLogOpen(fullfile(work, 'missing', 'f.csv'), 1), 'zelganLogOpen:file', 'missing');
assertRaises(@() zelganLogOpen(file, 1.5), 'zelganLogOpen:value', 'whole number');
assertRaises(@() zelganLogSummary(frameLog.eventFile), 'zelganLogSummary:file', 'not a frame table');

% logs that cannot be trusted are refused, naming the line and what is
% wrong; a row cut short at the end is left out and said; a header alone
% is a log of 0 frames
good = fileread(file);
newlines = find(good == sprintf('\n'));
line3 = good(newlines(2) + 1:newlines(3) - 1);
fields = strsplit(line3, ',');
edited = @(line) [good(1:newlines(2)), line, good(newlines(3):end)];
header = good(1:newlines(1));
malformed = {
  edited(strjoin([fields(1:4), {'abc'}, fields(6:end)], ',')), 'zelganLogSummary:row', 'line 3: field 5 \(heading\) is "abc", not a number'
  edited(strjoin(fields(1:end - 1), ',')),                    'zelganLogSummary:row', 'line 3 has 24 fields where the header has 25'
  edited([line3 ',1']),                                       'zelganLogSummary:row', 'line 3 has 26 fields'
  edited(sprintf('\n%s', line3)),                             'zelganLogSummary:row', 'line 3 is empty'
  edited(strjoin([fields(1:2), {''}, fields(4:end)], ',')),   'zelganLogSummary:row', 'line 3: field 3 \(y\) is empty'
  edited(strjoin([fields(1:end - 1), {'1.5.2'}], ',')),       'zelganLogSummary:row', 'field 25 \(w2_swapStartTime\) is "1.5.2"'
  edited(sprintf('%s\r', line3)),                             'zelganLogSummary:row', 'line 3: field 25 .* is ".*\?"'
  edited(strjoin([fields(1:4), {char([49 200 50])}, fields(6:end)], ',')), 'zelganLogSummary:row', 'line 3: field 5 \(heading\) is "1\?2"'
  [header, good(newlines(2) + 1:end)],                        'zelganLogSummary:row', 'line 2: frame 2 where frame 1 belongs'
  [good, good(newlines(1) + 1:end)],                          'zelganLogSummary:row', 'line 18: frame 1 where frame 17 belongs'
  sprintf('hello, world\n1,2,3\n'),                           'zelganLogSummary:file', 'line 1 is not its header'
  char([137 80 78 71 13 10 26 10 200 10]),                   'zelganLogSummary:file', 'line 1 is not its header'
  strrep(good, 'heading', 'heading2'),                        'zelganLogSummary:file', 'line 1 is not its header'
  header(1:end - 1),                                          'zelganLogSummary:file', 'line 1 is not its header'
  '',                                                         'zelganLogSummary:file', 'is empty'
};
bad = fullfile(work, 'bad.csv');
for k = 1:size(malformed, 1)
  fid = fopen(bad, 'w');
  fwrite(fid, malformed{k, 1});
  fclose(fid);
  assertRaises(@() zelganLogSummary(bad), malformed{k, 2:3});
  assertRaises(@() zelganLogPlot(bad), malformed{k, 2:3});
end
fid = fopen(bad, 'w');
fwrite(fid, good(1:newlines(4) + 5));
fclose(fid);
[summary, text, table] = zelganLogSummary(bad);
assert(size(table, 1) == 3 && all([summary.frames] == 3) && ...
       ~isempty(strfind(text, '3 rows read; its last row, cut short')), text);
fid = fopen(bad, 'w');
fwrite(fid, header);
fclose(fid);
[summary, text, table] = zelganLogSummary(bad);
assert(isequal(size(table), [0 25]) && numel(summary) == 2 && all([summary.frames] == 0), ...
       'a header alone: 0 frames of 2 windows');
assert(~isempty(strfind(text, '0 rows read')) && numel(strfind(text, 'intervals unknown')) == 2 && ...
       numel(strfind(text, 'refresh rate unknown')) == 2 && isempty(strfind(text, 'NaN')), text);
assert(isequal(size(zelganLogPlot(bad)), [480 960 3]), 'the plot of a log of no frames');

% the free space asked at open, for the session's expected length
lastwarn('');
frameLog = zelganLogOpen(plain, 1, [], 1);
zelganLogClose(frameLog);
assert(isempty(lastwarn()), 'a warning for a session of a second');
warned = warning('error', 'zelganLogOpen:space');
assertRaises(@() zelganLogOpen(plain, 1, [], [1e9, 1e3]), 'zelganLogOpen:space', plain);
warning(warned);
for session = {-1, [1 0], [1 2 3], 'long', NaN}
  assertRaises(@() zelganLogOpen(plain, 1, 1, session{1}), 'zelganLogOpen:value', 'session');
end
assertRaises(@() zelganLogFrame(frameLog, [], [0 0 0], [0 0], 0), 'zelganLogFrame:shape', 'pose');
% a closed log writes nowhere, not even into a file that took its file id
other = fopen(fullfile(work, 'other.txt'), 'w');
assertRaises(@() zelganLogFrame(frameLog, [], [0 0 0 0], [0 0], 0), 'zelganLogFrame:closed', 'is closed');
fclose(other);
assert(isempty(fileread(fullfile(work, 'other.txt'))), 'a closed log wrote into another file');
assertRaises(@() zelganLogClose(file), 'zelganLogClose:value', 'syntax');

% a call that fails writes nothing, not even the events before a row that
% cannot be made: a log struct changed by hand, or a wrong input, leaves
% both tables with the rows of the right calls alone
frameLog = zelganLogOpen(plain, 1, 0);
broken = {
  'rowFormat',  5
  'eventFid',   'abc'
  'bytes',      [10 20]
  'frame',      NaN
  'flushTimer', {1}
};
for k = 1:size(broken, 1)
  wrong = frameLog;
  wrong.(broken{k, 1}) = broken{k, 2};
  assertRaises(@() zelganLogFrame(wrong, [], [0 0 0 0], [0 0], 0, keys(1, :)), 'zelganLogFrame:value', ...
               broken{k, 1});
end
assertRaises(@() zelganLogFrame(rmfield(frameLog, 'labels'), [], [0 0 0 0], [0 0], 0), 'zelganLogFrame:value', ...
             'no field labels');
assertRaises(@() zelganLogFrame(frameLog), 'zelganLogFrame:value', 'syntax');
for collided = {struct('a', 1), 1 + 2i}
  assertRaises(@() zelganLogFrame(frameLog, [], [0 0 0 0], [0 0], collided{1}, keys(1, :)), ...
               'zelganLogFrame:shape', 'collided');
end
frameLog = zelganLogFrame(frameLog, [], [1 2 3 4], [0 0], 0, keys(1, :));
assertRaises(@() zelganLogClose(rmfield(frameLog, 'eventBytes')), 'zelganLogClose:value', 'eventBytes');
zelganLogClose(frameLog);
rows = readCsvTable(frameLog.file);
eventRows = readCsvTable(frameLog.eventFile);
assert(isequal(rows(:, 1:5), [1 1 2 3 4]) && isequal(eventRows, [1, keys(1, :)]), ...
       'a failed call wrote rows: %d frame rows, %d event rows', size(rows, 1), size(eventRows, 1));
assertRaises(@() zelganLogSummary(42), 'zelganLogSummary:file', 'name of a frame table');

% a log whose folder goes away (a disk pulled out) stops at the next
% hand-over, and a PNG that is no image is refused before anything is written
gone = fullfile(work, 'gone');
mkdir(gone);
frameLog = zelganLogOpen(fullfile(gone, 'frames.csv'), 1, 0);
delete(frameLog.file);
delete(frameLog.eventFile);
rmdir(gone);
assertRaises(@() zelganLogFrame(frameLog, [], [0 0 0 0], [0 0], 0), 'zelganLogFrame:file', 'frame 1: cannot open');
assert(~any(strcmp(arrayfun(@fopen, fopen('all'), 'UniformOutput', false), frameLog.file)), 'left open');
assertRaises(@() zelganWriteImage(ones(2, 2, 2), png), 'zelganWriteImage:value', 'syntax');
