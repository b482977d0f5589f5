% Hours of module calls do not grow the process.  Octave 7 keeps a bare a:b
% as a range, and its mex interface leaks some 83 bytes at every call that
% reads one; the Octave functions (.oct) make a range full for the call and
% free it after.  The toolbox hands modules full arrays only, so its status
% lines stay flat through either build.
%
% Growth is read as RssAnon: the anonymous memory the process has touched,
% which is where a leaked block lands.  Not VmRSS, which also counts library
% code paged in as new paths run, nor VmData, which counts address space
% reserved but never touched (a thread's malloc arena reserves 64 MB at once).
residentKb = @() sscanf(regexp(fileread('/proc/self/status'), 'RssAnon:\s*(\d+)', ...
                               'tokens', 'once'){1}, '%d');
limitKb = 1024;
[~, ~, extension] = fileparts(which('labelBlobs'));

% module calls with range inputs (the .mex build leaks at each, as documented)
if strcmp(extension, '.oct')
  for k = 1:1000, labelBlobs(1:10); end   % warm-up
  before = residentKb();
  for k = 1:100000
    labelBlobs(1:10);
  end
  grown = residentKb() - before;
  if grown > limitKb
    error('test:growth', '10^5 calls with a range input grew the process by %d kB', grown);
  end
end

% the demo's status line, through the stroke font and zelganGlyphStrokes: a
% range per character would grow the .mex build by some 50 MB here
font = zelganStrokeFont();
for k = 1:200, zelganStrokeText(font, sprintf('FRAME %d  X %.2f', k, k / 7), 0.05, [0 0.9]); end
before = residentKb();
for k = 1:20000
  zelganStrokeText(font, sprintf('FRAME %d  X %.2f  Y %.2f  HITS %d', k, k / 7, -k / 3, k), ...
                   0.05, [-1.2 0.9], [1 1 0.2]);
end
grown = residentKb() - before;
if grown > limitKb
  error('test:growth', '2*10^4 status lines grew the process by %d kB', grown);
end
