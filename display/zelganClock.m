%ZELGANCLOCK Seconds on the clock the renderer stamps its frames with.
%
%   t = zelganClock()
%
%   t  double scalar: seconds on the platform's monotonic clock (Linux
%      CLOCK_MONOTONIC, Windows QueryPerformanceCounter, macOS
%      mach_absolute_time), from an arbitrary start, usually the start of
%      the machine.  The clock never goes back and does not follow changes
%      of the date and time.  Only differences of readings carry meaning,
%      within one machine.
%
%   The swap and call times of zelganGLWindows's frameTiming output and the
%   times of its events are readings of this clock: read it when a
%   treadmill sample, a reward or a lick arrives to put it on the frames'
%   timeline.  A reading from Octave costs about as much as Octave's own
%   tic, a few microseconds (bench/clockTiming.m).
%
%   Errors: zelganClock:arguments (any input given).
%
%   Example:
%     [~, ~, ~, ~, ~, ~, ~, timing] = zelganGLWindows(1, ...);  % a frame
%     rewardTime = zelganClock();
%     sinceSwap = rewardTime - timing(2);           % seconds since the swap
%
%   See also zelganGLWindows.
