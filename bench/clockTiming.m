% zelganClock's cost per reading from Octave, beside Octave's own tic, which
% reads a clock and returns a scalar too: 10^4 readings, best of 5 runs.
n = 1e4;
zelganClock();                                   % load the module
clockTime = inf; ticTime = inf;
for run = 1:5
  start = tic; for k = 1:n, t = zelganClock(); end; clockTime = min(clockTime, toc(start) / n);
  start = tic; for k = 1:n, t = tic(); end; ticTime = min(ticTime, toc(start) / n);
end
fprintf('zelganClock: %.2f us a reading; tic: %.2f us; ratio %.2f\n', ...
        1e6 * clockTime, 1e6 * ticTime, clockTime / ticTime);
