% Every toolbox function, given wrong inputs (wrong classes and sizes, NaN
% and Inf, empty and huge values, too few inputs), works or raises an error
% of its own that its help names: never Octave's bare index or class
% errors, never a hang, never a crash.  The calls (wrongInputCases) run in
% a child octave-cli without a display and under a memory limit, watched
% call by call: a call that hangs or allocates terabytes fails this test
% instead of hanging it or the machine.  After a hang or a crash the child
% starts again past the call that caused it.
work = getenv('ZELGAN_TEST_WORK');
results = fullfile(work, 'wrongInputs.txt');
statusFile = fullfile(work, 'child.status');
script = fullfile(work, 'child.sh');
% every call takes well under a second; a call still running after this
% hangs
callSeconds = 20;
memoryKiB = 3e6;
folders = sprintf('addpath(''%s''); ', fileparts(which('mapPlanar')), fileparts(which('zelganStrokeFont')), ...
                  fileparts(which('wrongInputCases')));

first = 1;
total = Inf;
while first <= total
  % the child runs in a session of its own, so that killing the session
  % ends it and anything it started when a call hangs; timeout, kept in
  % that session, ends it should this test be stopped first
  fid = fopen(script, 'w');
  fprintf(fid, ['ulimit -v %d\ncd ''%s'' || exit 1\nDISPLAY= timeout --foreground -s KILL 550 ''%s'' --no-gui --norc --no-history ' ...
                '--no-window-system --quiet --eval "%s runWrongInputCases(%d, ''%s'');" > /dev/null 2>&1\n' ...
                'echo $? > ''%s''\n'], memoryKiB, work, fullfile(OCTAVE_HOME(), 'bin', 'octave-cli'), ...
          folders, first, results, statusFile);
  fclose(fid);
  if exist(statusFile, 'file')
    delete(statusFile);
  end
  [~, pid] = system(sprintf('setsid sh ''%s'' < /dev/null > /dev/null 2>&1 & echo $!', script));
  pid = str2double(pid);
  watched = '';
  status = NaN;
  while isnan(status)
    pause(0.2);
    if exist(statusFile, 'file')
      status = str2double(fileread(statusFile));
    elseif exist(results, 'file')
      lines = strsplit(strtrim(fileread(results)), sprintf('\n'));
      if ~strcmp(lines{end}, watched)
        watched = lines{end};
        since = tic();
      elseif strncmp(watched, 'start ', 6) && toc(since) > callSeconds
        system(sprintf('kill -KILL -%d', pid));
        status = -1;
      end
    end
  end

  if ~exist(results, 'file')
    error('test:child', 'the child octave-cli wrote nothing (exit status %d)', status);
  end
  lines = strsplit(strtrim(fileread(results)), sprintf('\n'));
  if isinf(total)
    total = sscanf(lines{1}, 'cases %d');
    if isempty(total)
      error('test:child', 'the child octave-cli did not list the calls (exit status %d)', status);
    end
  end
  last = regexp(lines{end}, '^start (\d+) (.*)$', 'tokens', 'once');
  if isempty(last)
    if status ~= 0
      error('test:child', 'the child octave-cli failed outside the calls (exit status %d)', status);
    end
    break;
  end
  k = str2double(last{1});
  how = sprintf('crashed octave-cli (exit status %d)', status);
  if status == -1
    how = sprintf('still ran after %d s', callSeconds);
  end
  fid = fopen(results, 'a');
  fprintf(fid, 'fail %d %s: %s\n', k, last{2}, how);
  fclose(fid);
  first = k + 1;
end

lines = strsplit(strtrim(fileread(results)), sprintf('\n'));
failed = regexp(lines, '^fail \d+ (.*)$', 'tokens', 'once');
failures = cellfun(@(t) t{1}, failed(~cellfun('isempty', failed)), 'UniformOutput', false);
fprintf('%d calls: %d passed, %d failed\n', total, sum(strncmp(lines, 'pass ', 5)), numel(failures));
if ~isempty(failures)
  error('test:wrongInputs', '%d of %d calls failed:\n  %s', numel(failures), total, ...
        strjoin(failures, sprintf('\n  ')));
end
