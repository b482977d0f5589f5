% The frame log, rig files and PNGs on a disk that fills up, and a run
% killed mid-session.  A child Octave runs under a file size limit with
% SIGXFSZ ignored, so that its writes past the limit fail with EFBIG as on
% a full disk; the test then reads what reached the disk.
work = getenv('ZELGAN_TEST_WORK');
octave = fullfile(OCTAVE_HOME(), 'bin', 'octave-cli');
toolbox = fileparts(which('zelganLogOpen'));
% the command that runs code in a child Octave whose files may not grow
% beyond limit blocks of the shell's ulimit (code holds no double quotes)
child = @(limit, code) sprintf(['trap "" XFSZ; ulimit -f %s; "%s" --norc --no-history --quiet ' ...
                                '--no-window-system --eval "addpath(''%s''); %s"'], ...
                               limit, octave, toolbox, code);
lines = @(out) strsplit(strtrim(out), sprintf('\n'));

% a frame that also writes an event, so that both files grow
logFrames = ['try, for f = 1:100000, frameLog = zelganLogFrame(frameLog, ' ...
             '[f, 5 + f / 60, 1 / 60, 0, 1 / 60, 1, 5, 5; f, 5, 1 / 60, 0, NaN, 0, 5, 5], ' ...
             '[f, -f, 0.5, f / 8], [0.1 0.2], 0, [1 1 65 1 0 5]); end, ' ...
             'catch err, printf(''%s\n%d\n%s\n'', err.identifier, f, err.message); end'];

% handed to the system at every frame: the frame whose row did not reach
% the disk raises, naming the file; every row before it is in the file
file = fullfile(work, 'full.csv');
[~, out] = system(child('64', sprintf('frameLog = zelganLogOpen(''%s'', 2, 0); %s', file, logFrames)));
out = lines(out);
assert(numel(out) == 3 && strcmp(out{1}, 'zelganLogFrame:write'), 'no write error: %s', strjoin(out, '|'));
failed = str2double(out{2});
assert(failed > 20 && ~isempty(strfind(out{3}, file)) && ...
       ~isempty(strfind(out{3}, sprintf('frame %d:', failed))) && ...
       ~isempty(strfind(out{3}, sprintf('frames 1 to %d ', failed - 1))), out{3});
[~, text, table] = zelganLogSummary(file);
assert(isequal(table(:, 1:3), [(1:failed - 1)', (1:failed - 1)', -(1:failed - 1)']), ...
       'every row before the failed frame, as written');
assert(~isempty(strfind(text, sprintf('%d rows read', failed - 1))), text);

% never handed over before the close: the failure shows where the stream
% first fails to write its buffer, and the rows on disk are read back
file = fullfile(work, 'buffered.csv');
[~, out] = system(child('64', sprintf('frameLog = zelganLogOpen(''%s'', 2, Inf); %s', file, logFrames)));
out = lines(out);
assert(numel(out) == 3 && strcmp(out{1}, 'zelganLogFrame:write'), 'no write error: %s', strjoin(out, '|'));
[~, text, table] = zelganLogSummary(file);
kept = size(table, 1);
assert(kept < str2double(out{2}) && isequal(table(:, 1), (1:kept)'), 'rows read from a log that failed');
assert(~isempty(strfind(text, sprintf('%d rows read', kept))), text);

% rows lost when the log closes: with the last struct, and with a copy
% taken at the start, as an onCleanup holds it; the files are closed
% either way
code = '';
for name = {'last', 'early'}
  code = [code, sprintf(['frameLog = zelganLogOpen(''%s'', 2, Inf); early = frameLog; ' ...
                         'for f = 1:5, frameLog = zelganLogFrame(frameLog, [], [f 0 0 0], [0 0], 0); end; ' ...
                         'try, zelganLogClose(%s); disp(''closed''); catch err, disp(err.message); end; ' ...
                         'disp(numel(fopen(''all''))); '], fullfile(work, [name{1} '.csv']), ...
                        strrep(name{1}, 'last', 'frameLog'))]; %#ok<AGROW>
end
[~, out] = system(child('1', code));
out = lines(out);
assert(numel(out) == 4 && all(strcmp(out([2 4]), '0')), 'close: %s', strjoin(out, '|'));
assert(~isempty(regexp(out{1}, 'rows were lost .*last\.csv: it holds', 'once')), out{1});
assert(~isempty(regexp(out{3}, 'rows were lost .*early\.csv: it holds', 'once')), out{3});

% nothing can be written: the log refuses to open, a rig file and a PNG
% are refused and what was there before stays as it was
rigFile = fullfile(work, 'rig.json');
rig = struct('screen', 'planar', 'constants', [], 'focal', 1, 'windowParams', [0; 0; 640; 480; 0], ...
             'world', struct('unit', 'm', 'farthest', 100), 'bodyRadius', 0.2, 'notes', 'before');
zelganSaveRig(rigFile, rig);
png = fullfile(work, 'plot.png');
code = sprintf(['try, zelganLogOpen(''%s'', 1); catch err, disp(err.identifier); end; ' ...
                'rig = zelganLoadRig(''%s''); rig.notes = ''after''; ' ...
                'try, zelganSaveRig(''%s'', rig); catch err, disp(err.identifier); end; ' ...
                'try, zelganLogPlot(''%s'', ''%s''); catch err, disp(err.identifier); end'], ...
               fullfile(work, 'none.csv'), rigFile, rigFile, file, png);
[~, out] = system(child('0', code));
out = lines(out);
assert(isequal(out, {'zelganLogOpen:write', 'zelganSaveRig:file', 'zelganWriteImage:file'}), ...
       'on a full disk: %s', strjoin(out, '|'));
assert(isequal(zelganLoadRig(rigFile), rig), 'the rig file before a failed save is unchanged');
assert(~exist(png, 'file') && ~exist([png '.partial'], 'file') && ~exist([rigFile '.partial'], 'file'), ...
       'a failed write left a file');

% killed with kill -9 after 20 frames: both headers are on disk, and every
% row handed to the system (here at every frame of the first log)
ready = fullfile(work, 'ready');
code = sprintf(['every = zelganLogOpen(''%s'', 1, 0); seldom = zelganLogOpen(''%s'', 1); ' ...
                'for f = 1:20, every = zelganLogFrame(every, [], [f 0 0 0], [0 0], 0, [1 1 65 1 0 5]); ' ...
                'seldom = zelganLogFrame(seldom, [], [f 0 0 0], [0 0], 0); end; ' ...
                'fclose(fopen(''%s'', ''w'')); pause(120);'], ...
               fullfile(work, 'every.csv'), fullfile(work, 'seldom.csv'), ready);
[status, pid] = system([child('unlimited', code) ' >/dev/null 2>&1 & echo $!']);
assert(status == 0, 'the child did not start');
for wait = 1:600                         % a minute at most
  if exist(ready, 'file')
    break;
  end
  pause(0.1);
end
system(sprintf('kill -9 %d', str2double(pid)));
assert(exist(ready, 'file') == 2, 'the child logged no 20 frames within a minute');
[~, ~, table] = zelganLogSummary(fullfile(work, 'every.csv'));
assert(isequal(table(:, 1:2), [(1:20)', (1:20)']), 'rows handed over at every frame');
[summary, text] = zelganLogSummary(fullfile(work, 'seldom.csv'));
assert(numel(summary) == 1 && ~isempty(regexp(text, '\d+ rows read', 'once')), text);
for events = {'every-events.csv', 'seldom-events.csv'}
  rows = strsplit(fileread(fullfile(work, events{1})), sprintf('\n'));
  assert(strcmp(rows{1}, 'frame,window,kind,code,action,modifiers,time'), 'event header of %s', events{1});
end
rows = strsplit(strtrim(fileread(fullfile(work, 'every-events.csv'))), sprintf('\n'));
assert(numel(rows) == 21 && strcmp(rows{end}, '20,1,1,65,1,0,5.000000'), 'events handed over at every frame');
