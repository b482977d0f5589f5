function stop = zelganStartXvfb(width, height)
%ZELGANSTARTXVFB Start a private X server without a screen, for drawing with no display.
%
%   stop = zelganStartXvfb()                a 1280 x 1024 screen
%   stop = zelganStartXvfb(width, height)   a screen of that size in pixels
%
%   Starts Xvfb (Debian package xvfb) on a free display number, waits until
%   it takes connections and points DISPLAY at it.  zelganGLWindows then opens
%   its windows there and draws in memory (Mesa renders in software), and
%   zelganGLWindows(5, window) reads the frames back.  Call stop() to end the
%   server and restore DISPLAY, after zelganGLWindows(2) closed the windows.
%   Linux only.
%
%   Errors: zelganStartXvfb:platform (not Linux), zelganStartXvfb:start (Xvfb
%   is missing or does not start within 20 s).
%
%   Example:
%     if isempty(getenv('DISPLAY')), stopX = zelganStartXvfb(1024, 768); end
%     ...
%     zelganGLWindows(2);
%     stopX();
%
%   See also zelganGLWindows, zelganFrameImage.
  if nargin < 2
    width = 1280;
    height = 1024;
  end
  if ~isunix() || ismac()
    error('zelganStartXvfb:platform', 'Xvfb runs on Linux only');
  end
  % Xvfb writes its display number to the file once it takes connections.
  % -noreset keeps it up between one client leaving and the next arriving.
  numberFile = [tempname() '.display'];
  [status, pid] = system(sprintf(['Xvfb -noreset -nolisten tcp -screen 0 %dx%dx24 ' ...
                                  '-displayfd 3 3>%s >/dev/null 2>&1 & echo $!'], ...
                                 round(width), round(height), numberFile));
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
    stopServer(pid, numberFile);
    error('zelganStartXvfb:start', 'Xvfb did not start (is the xvfb package installed?)');
  end
  previous = getenv('DISPLAY');
  setenv('DISPLAY', [':' number]);
  stop = @() stopServerAndRestore(pid, numberFile, previous);
end

function text = readText(file)
  text = '';
  f = fopen(file, 'r');
  if f >= 0
    text = fread(f, [1, Inf], '*char');
    fclose(f);
  end
end

function stopServer(pid, numberFile)
  if ~isnan(pid)
    system(sprintf('kill %d 2>/dev/null', pid));
  end
  if exist(numberFile, 'file')
    delete(numberFile);
  end
end

function stopServerAndRestore(pid, numberFile, previous)
  stopServer(pid, numberFile);
  setenv('DISPLAY', previous);
end
