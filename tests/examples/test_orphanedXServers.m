% A run killed with kill -9 leaves the X server it started running; the
% next zelganStartXvfb ends it.  The server of a run still alive stays.
toolbox = fileparts(which('zelganStartXvfb'));
octave = fullfile(OCTAVE_HOME(), 'bin', 'octave-cli');
starter = sprintf(['%s --no-gui --norc --no-history --quiet --eval ' ...
                   '"addpath(''%s''); zelganStartXvfb(100, 100); pause(120)" ' ...
                   '>/dev/null 2>&1 & echo $!'], octave, toolbox);
runs = zeros(1, 2);
servers = zeros(1, 2);
for k = 1:2
  [~, out] = system(starter);
  runs(k) = str2double(out);
  for attempt = 1:300
    servers(k) = max([0, xvfbServersOf(runs(k))]);
    if servers(k) > 0, break; end
    pause(0.1);
  end
end
runsEnd = onCleanup(@() system(sprintf('kill -9 %d %d 2>/dev/null', runs)));
assert(all(servers > 0), 'the runs did not start their X servers');
for k = 1:2
  system(sprintf('kill -9 %d', runs(k)));
  for attempt = 1:100                      % until the killed run is gone
    if system(sprintf('kill -0 %d 2>/dev/null', runs(k))) ~= 0, break; end
    pause(0.1);
  end
  assert(isequal(xvfbServersOf(runs(k)), servers(k)), 'the killed run''s server ended with it');
  stop = zelganStartXvfb(100, 100);
  assert(isempty(xvfbServersOf(runs(k))), 'the killed run''s server was left running');
  if k == 1
    assert(isequal(xvfbServersOf(runs(2)), servers(2)), 'the server of a live run was ended');
  end
  stop();
  assert(isempty(xvfbServersOf(getpid())), 'stop() left the server running');
end
