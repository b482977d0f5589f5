function stop = zelganStartXvfb(width, height)
%ZELGANSTARTXVFB Start a private X server without a screen, for drawing with no display.
%
%   stop = zelganStartXvfb()                a 1280 x 1024 screen
%   stop = zelganStartXvfb(width, height)   a screen of that size in pixels
%
%   Starts Xvfb (Debian package xvfb) on a free display number, waits until
%   it takes connections and points DISPLAY at it.  zelganGLWindows then opens
%   its windows there and draws in memory (Mesa renders in software), and
%   zelganGLWindows(5, window) reads the frames back.  Linux only.
%
%   stop() closes the renderer's windows (zelganGLWindows(2), where the
%   renderer is on the path), then ends the server and restores DISPLAY, in
%   that order: a server ended under open windows takes their connection
%   with it.  Hand it to onCleanup so that it runs on every way out of a
%   function, an error included, and the error reaches the caller as it was:
%
%     ending = onCleanup(zelganStartXvfb(1024, 768));
%
%   Every server is marked with the process that started it (its process
%   id and start time, in the server's environment as ZELGAN_XVFB_OWNER).
%   A process killed before it could stop its server (kill -9, a crash)
%   leaves it running; the next zelganStartXvfb of the same user ends every
%   such server whose process is gone.  No other server is touched, and
%   stop() ends its own server only while it still runs under that mark.
%
%   Errors: zelganStartXvfb:arguments (one size without the other),
%   zelganStartXvfb:value (width or height not a whole number from 1 to
%   32767), zelganStartXvfb:platform (not Linux), zelganStartXvfb:start
%   (Xvfb is missing or does not start within 20 s).
%
%   Example:
%     if isempty(getenv('DISPLAY')), stopX = zelganStartXvfb(1024, 768); end
%     ...
%     stopX();                      % the windows closed, then the server ended
%
%   See also zelganGLWindows, zelganFrameImage, onCleanup.
  if nargin == 0
    width = 1280;
    height = 1024;
  elseif nargin == 1
    error('zelganStartXvfb:arguments', 'syntax: stop = zelganStartXvfb(width, height), or no size');
  end
  % checked before a value is read: the sizes go into a shell command
  for side = {width, height}
    n = side{1};
    if ~isnumeric(n) || ~isreal(n) || ~isscalar(n) || ~(n >= 1 && n <= 32767) || n ~= fix(n)
      error('zelganStartXvfb:value', 'width and height must be whole numbers of pixels from 1 to 32767');
    end
  end
  if ~isunix() || ismac()
    error('zelganStartXvfb:platform', 'Xvfb runs on Linux only');
  end
  endOrphanedServers();
  mark = ['ZELGAN_XVFB_OWNER=' ownerOf('self')];
  % Xvfb writes its display number to the file once it takes connections.
  % -noreset keeps it up between one client leaving and the next arriving.
  numberFile = [tempname() '.display'];
  [status, pid] = system(sprintf(['%s Xvfb -noreset -nolisten tcp -screen 0 %dx%dx24 ' ...
                                  '-displayfd 3 3>%s >/dev/null 2>&1 & echo $!'], ...
                                 mark, width, height, numberFile));
  pid = str2double(pid);
  number = '';
  for attempt = 1:200
    number = strtrim(readText(numberFile));
    if ~isempty(number) || status ~= 0 || system(sprintf('kill -0 %d 2>/dev/null', pid)) ~= 0
      break;
    end
    pause(0.1);
  end
  if isempty(number)
    stopServer(pid, mark, numberFile);
    error('zelganStartXvfb:start', 'Xvfb did not start (is the xvfb package installed?)');
  end
  previous = getenv('DISPLAY');
  setenv('DISPLAY', [':' number]);
  stop = @() closeWindowsAndStop(pid, mark, numberFile, previous);
end

function owner = ownerOf(process)
  % "pid:start" of a process, its start in clock ticks since boot, from
  % /proc/<process>/stat: the pair names the process even after its id is
  % reused; '' when there is no such process
  owner = '';
  stat = readText(['/proc/' process '/stat']);
  if isempty(stat)
    return;
  end
  fields = strsplit(stat(find(stat == ')', 1, 'last') + 2:end), ' ');  % after "pid (command)"
  if numel(fields) >= 20
    owner = sprintf('%d:%s', sscanf(stat, '%d', 1), fields{20});
  end
end

function endOrphanedServers()
  % every Xvfb marked by a zelganStartXvfb whose process is gone; the
  % keymap compiler a starting server runs carries its mark too
  [~, files] = system('grep -l -z -s ^ZELGAN_XVFB_OWNER= /proc/[0-9]*/environ');
  for file = strsplit(strtrim(files), sprintf('\n'))
    server = regexp(file{1}, '^/proc/(\d+)/environ$', 'tokens', 'once');
    if isempty(server) || ~strcmp(strtrim(readText(['/proc/' server{1} '/comm'])), 'Xvfb')
      continue;
    end
    mark = regexp(readText(file{1}), 'ZELGAN_XVFB_OWNER=(\d+):(\d+)', 'tokens', 'once');
    if ~isempty(mark) && ~strcmp(ownerOf(mark{1}), [mark{1} ':' mark{2}])
      stopServer(str2double(server{1}), ['ZELGAN_XVFB_OWNER=' mark{1} ':' mark{2}], '');
    end
  end
end

function text = readText(file)
  text = '';
  f = fopen(file, 'r');
  if f >= 0
    text = fread(f, [1, Inf], '*char');
    fclose(f);
  end
end

function stopServer(pid, mark, numberFile)
  % ends the server while it carries the mark, and waits up to 2 s for it
  % to go (then kills it): its display is free when this returns
  if ~isnan(pid)
    carries = sprintf('grep -q -z -s -x %s /proc/%d/environ', mark, pid);
    system(sprintf(['%s && kill %d 2>/dev/null; for t in $(seq 20); do %s || exit 0; ' ...
                    'sleep 0.1; done; %s && kill -9 %d 2>/dev/null'], ...
                   carries, pid, carries, carries, pid));
  end
  if ~isempty(numberFile) && exist(numberFile, 'file')
    delete(numberFile);
  end
end

function closeWindowsAndStop(pid, mark, numberFile, previous)
  % the renderer's module, where it is on the path (not only its help file)
  if exist('zelganGLWindows') == 3                 %#ok<EXIST>
    zelganGLWindows(2);
  end
  stopServer(pid, mark, numberFile);
  setenv('DISPLAY', previous);
end
