% A frame log with label columns: each frame's labels after the windows'
% columns, NaN where a frame gives none; the summary and the plot read the
% labelled table as they read a plain one; wrong labels are refused.
work = getenv('ZELGAN_TEST_WORK');
plain = fullfile(work, 'plain.csv');
labelled = fullfile(work, 'labelled.csv');
frames = 5;
timing = @(f) [f, 2 + f / 60, 1 / 60, 0, 1 / 60, 1, 2 + f / 60 - 0.01, 2 + f / 60 - 0.002];
logs = {zelganLogOpen(plain, 1), zelganLogOpen(labelled, 1, [], [], {'trial', 'state'})};
for f = 1:frames
  logs{1} = zelganLogFrame(logs{1}, timing(f), [f 0 0.6 0], [0 0.1], false);
  if f < frames
    logs{2} = zelganLogFrame(logs{2}, timing(f), [f 0 0.6 0], [0 0.1], false, [], [], [ceil(f / 2), 3 - f]);
  else
    logs{2} = zelganLogFrame(logs{2}, timing(f), [f 0 0.6 0], [0 0.1], false);
  end
end
zelganLogClose(logs{1});
zelganLogClose(logs{2});

text = strsplit(fileread(labelled), sprintf('\n'));
assert(strcmp(text{1}, [strtrim(strtok(fileread(plain), sprintf('\n'))) ',trial,state']), 'header: the labels last');
[summary, ~, table] = zelganLogSummary(labelled);
[plainSummary, ~, plainTable] = zelganLogSummary(plain);
assert(isequal(summary, plainSummary), 'the summary of a labelled log is the plain one''s');
assertSameBits(table(:, 1:end - 2), plainTable, 'every other column as in the plain log');
assertSameBits(table(:, end - 1:end), [1 2; 1 1; 2 0; 2 -1; NaN NaN], 'the labels, NaN where none were given');
zelganLogPlot(labelled, fullfile(work, 'intervals.png'));

for bad = {{'trial', 'trial'}, {'1st'}, {'frame'}, 'trial', num2cell('abcdefgh')}
  assertRaises(@() zelganLogOpen(fullfile(work, 'bad.csv'), 1, [], [], bad{1}), 'zelganLogOpen:value', 'labels');
end
frameLog = zelganLogOpen(fullfile(work, 'short.csv'), 1, [], [], {'trial', 'state'});
assertRaises(@() zelganLogFrame(frameLog, timing(1), [1 0 0.6 0], [0 0], false, [], [], 1), ...
             'zelganLogFrame:shape', 'trial, state');
zelganLogClose(frameLog);
