function [windowParams, aspects] = zelganWindowLayout(monitorRects, varargin)
%ZELGANWINDOWLAYOUT Window parameters for zelganGLWindows from the monitor query.
%
%   [windowParams, aspects] = zelganWindowLayout(monitorRects)
%   [windowParams, aspects] = zelganWindowLayout(monitorRects, name, value, ...)
%
%   monitorRects  zelganScreenLayout's result (int32 4 x (n+1): the primary
%                 monitor, then the n monitors in the system's order), or
%                 any numeric array of that layout.
%   Options (name, value):
%     'monitors'      the monitors to cover, numbers in the system's order
%                     (1 to n; default all).  1 is the primary monitor on
%                     most systems: zelganScreenLayout lists it first.
%     'split'         windows side by side on each monitor (default 1).
%     'size'          [width height]: at most this large (default the whole
%                     share of the monitor); windows start at the monitor's
%                     upper-left corner and follow each other to the right.
%     'samples'       multisample count (default 0).
%     'swapInterval'  'recipe' (default): 1 on the first window and 0 on the
%                     others, for a frame loop that draws window 1 first:
%                     one wait for the refresh per frame, not one per window.
%                     Or a number for every window, or one per window.
%     'refreshRate'   Hz, 0 for the monitor's (default 0); one or one per window.
%     'farthest'      farthest distance drawn (default 1000).
%     'cursor'        0 normal (default) or 1 disabled (a ball or treadmill
%                     read as a mouse, zelganBallSteer); one or one per window.
%
%   windowParams  double, 5 to 9 rows, one column per window, for
%                 zelganGLWindows(0, windowParams, ...): x, y, width, height,
%                 samples, then swap interval, refresh rate, farthest
%                 distance and cursor mode down to the last row that differs
%                 from the renderer's default (so one window with the
%                 defaults gives the 5 rows every renderer takes).
%   aspects       double 1 x W: width over height of each window, the x
%                 extent of its frame.
%
%   The recipe's caveat: monitors that do not refresh in phase can tear in
%   the windows swapping with interval 0.  A photodiode on each screen
%   (zelganPhotodiode) shows whether their frames appear together.
%
%   Errors: zelganWindowLayout:arguments (no input, an unknown option, an
%   option without a value), zelganWindowLayout:class (monitorRects or an
%   option's value not real numbers), zelganWindowLayout:shape
%   (monitorRects without 4 rows or with no monitor, more than 100
%   monitors, split or samples not one value, size not 2),
%   zelganWindowLayout:value (a value that is not finite, a monitor number
%   outside 1 to n, a split or size below 1, more than 100 windows, samples
%   not a whole number >= 0, a per-window option with another count than 1
%   or one per window, a swap interval not a whole number >= 0, a refresh
%   rate below 0, a farthest distance not above 0, a cursor mode not 0 or
%   1).
%
%   Example (two windows side by side on the primary monitor, 640 x 480 at most):
%     [params, aspects] = zelganWindowLayout(zelganScreenLayout(), 'monitors', 1, ...
%                                            'split', 2, 'size', [640 480]);
%     zelganGLWindows(0, params, 1);
%
%   See also zelganScreenLayout, zelganGLWindows, zelganWindows.
  who = 'zelganWindowLayout';
  if nargin < 1
    error([who ':arguments'], 'syntax: [windowParams, aspects] = zelganWindowLayout(monitorRects, name, value, ...)');
  end
  if ~isnumeric(monitorRects) || ~isreal(monitorRects)
    error([who ':class'], 'monitorRects must be real numbers, not %s', class(monitorRects));
  end
  if size(monitorRects, 1) ~= 4 || size(monitorRects, 2) < 2 || ndims(monitorRects) > 2
    error([who ':shape'], 'monitorRects must be 4 x (n+1), as zelganScreenLayout gives it');
  end
  rects = double(monitorRects);
  if ~all(isfinite(rects(:)))
    error([who ':value'], 'monitorRects must be finite');
  end
  monitors = rects(:, 2:end);
  whole = @(v) all(isfinite(v) & v == round(v));
  opts = zelganOptions(who, varargin, {
    'monitors', 1:size(monitors, 2), 'number', 1:100, @(v) whole(v) && all(v >= 1 & v <= size(monitors, 2)), ...
        sprintf('numbers from 1 to %d', size(monitors, 2))
    'split', 1, 'number', 1, @(v) whole(v) && v >= 1, 'a whole number >= 1'
    'size', [Inf Inf], 'number', 2, @(v) all(isfinite(v) & v >= 1), 'at least [1 1], finite'
    'samples', 0, 'number', 1, @(v) whole(v) && v >= 0, 'a whole number >= 0'
    'swapInterval', 'recipe', 'any', [], [], ''
    'refreshRate', 0, 'any', [], [], ''
    'farthest', 1000, 'any', [], [], ''
    'cursor', 0, 'any', [], [], ''});
  if numel(opts.monitors) * opts.split > 100
    error([who ':value'], 'at most 100 windows: %d monitors split %d ways', numel(opts.monitors), opts.split);
  end

  columns = zeros(5, 0);
  for m = opts.monitors(:)'
    rect = monitors(:, m);
    width = min(floor(rect(3) / opts.split), opts.size(1));
    height = min(rect(4), opts.size(2));
    x = rect(1) + width * (0:opts.split - 1);
    columns = [columns, [x; repmat([rect(2); width; height; opts.samples], 1, opts.split)]]; %#ok<AGROW>
  end
  count = size(columns, 2);
  if isequal(opts.swapInterval, 'recipe')
    opts.swapInterval = [1, zeros(1, count - 1)];
  end
  % the rows past the fifth: the renderer's default of each, and the
  % values it takes
  rows = {
    'swapInterval', 1,    @(v) v >= 0 & v == round(v), 'a whole number >= 0'
    'refreshRate',  0,    @(v) v >= 0,                 '>= 0 (Hz, 0 for the monitor''s)'
    'farthest',     1000, @(v) v > 0,                  'above 0'
    'cursor',       0,    @(v) v == 0 | v == 1,        '0 (normal) or 1 (disabled)'
  };
  extra = zeros(size(rows, 1), count);
  for r = 1:size(rows, 1)
    [name, ~, takes, values] = rows{r, :};
    extra(r, :) = perWindow(who, name, opts.(name), count);
    if ~all(takes(extra(r, :)))
      error([who ':value'], '%s must be %s', name, values);
    end
  end
  used = find(any(extra ~= [rows{:, 2}]', 2), 1, 'last');
  windowParams = [columns; extra(1:used, :)];
  aspects = columns(3, :) ./ columns(4, :);
end

function row = perWindow(who, name, value, count)
  % one value for every window, or one per window
  if numel(value) ~= 1 && numel(value) ~= count
    error([who ':value'], '%s must have 1 value or one per window (%d)', name, count);
  end
  value = checkNumbers(who, name, value, numel(value));
  row = repmat(value(:)', 1, count / numel(value));
end
