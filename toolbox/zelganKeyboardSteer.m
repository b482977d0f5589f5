function [heading, step, held] = zelganKeyboardSteer(heading, held, keys, gains, interval)
%ZELGANKEYBOARDSTEER Walk with the arrow keys: up and down walk, left and right turn.
%
%   [heading, step, held] = zelganKeyboardSteer(heading, held, keys)
%   [heading, step, held] = zelganKeyboardSteer(heading, held, keys, gains)
%   [heading, step, held] = zelganKeyboardSteer(heading, held, keys, gains, interval)
%
%   heading   the viewer's heading in radians (see zelganEyeSpace).
%   held      the keys held down, from the previous call; [] at the start.
%   keys      this frame's key events, either drawFrame's event rows (E x 6,
%             every press and release in order; rows of other kinds are
%             passed over) or the first two of drawFrame's seven outputs,
%             [keyPressed, keyReleased] (a press and a release of the same
%             key in one frame leave it up); [] for none.
%   gains     [turn, walk].  Without interval: radians turned and distance
%             walked per frame a key is held (default [0.05 0.06]), so the
%             speed follows the frame rate.  With interval: radians and
%             distance per second a key is held (default [3 3.6], the same
%             speeds at 60 frames a second).  [] for the default.
%   interval  seconds the coming frame stands for: the last measured swap
%             interval, frameTiming(3) of drawFrame for the window drawn
%             first.  Longer than 0.1 s it counts as 0.1 s, so that one long
%             stall (a window moved, a slow disk) does not throw the subject
%             forward by the whole stall; down to 10 frames a second the
%             movement follows the clock exactly.  NaN (not measured yet, as
%             at the first frame) moves nothing; the keys are still taken.
%
%   heading   turned by the turn gain (times the interval) while left is
%             held, back while right is.
%   step      double 1 x 2: the walk gain (times the interval) along the
%             new heading while up is held, back while down is
%             (zelganHeadingStep).
%   held      logical 1 x 512: held(code + 1) is true while GLFW key code is
%             down; pass it to the next call.
%
%   Keys are GLFW key codes: up 265, down 264, left 263, right 262.  With the
%   event rows no press is lost, however short; with the two outputs a key
%   pressed and released within one frame is seen as up.
%
%   Errors: zelganKeyboardSteer:arguments (fewer than 3 inputs),
%   zelganKeyboardSteer:class (heading, keys, gains or interval not real
%   numbers, held neither empty nor logical), zelganKeyboardSteer:shape
%   (heading or interval not one value, held not 512 values, keys neither
%   E x 6 nor 2 values, gains neither 2 values nor []),
%   zelganKeyboardSteer:value (a heading or gain that is not finite, an
%   interval below 0 or infinite).
%
%   Example (speeds per second, whatever the frame rate):
%     held = [];
%     interval = NaN;
%     ... every frame:
%     [heading, step, held] = zelganKeyboardSteer(heading, held, events, [1.5 2], interval);
%     [~, ~, ~, ~, ~, ~, ~, timing, events] = zelganGLWindows(1, ...);
%     interval = timing(3);
%
%   See also zelganHeadingStep, zelganBallSteer, zelganGLWindows.
  who = 'zelganKeyboardSteer';
  if nargin < 3
    error([who ':arguments'], 'syntax: [heading, step, held] = zelganKeyboardSteer(heading, held, keys, gains)');
  end
  perSecond = nargin > 4;
  scale = 1;
  if perSecond
    scale = frameSeconds(who, interval);
  end
  if nargin < 4 || (isempty(gains) && (isnumeric(gains) || islogical(gains)))
    gains = [0.05 0.06];
    if perSecond
      gains = [3 3.6];
    end
  end
  heading = checkNumbers(who, 'heading', heading, 1);
  gains = scale * checkNumbers(who, 'gains', gains, 2);
  if isempty(held)
    held = false(1, 512);
  elseif ~islogical(held)
    error([who ':class'], 'held must be [] or the logical held of the previous call, not %s', class(held));
  elseif numel(held) ~= 512
    error([who ':shape'], 'held must hold 512 values, one per key code, not %d', numel(held));
  end
  % the key codes are only looked up (setKey), so any real value serves
  if ~(isnumeric(keys) || islogical(keys)) || ~isreal(keys)
    error([who ':class'], 'keys must be real numbers, not %s', class(keys));
  end
  if ndims(keys) ~= 2 || (size(keys, 2) ~= 6 && numel(keys) ~= 2 && ~isempty(keys))
    error([who ':shape'], 'keys must be drawFrame''s event rows (E x 6) or [keyPressed, keyReleased], not %s', ...
          mat2str(size(keys)));
  end
  if size(keys, 2) == 6
    keys = keys(keys(:, 2) == 1, :);
    for k = 1:size(keys, 1)
      held = setKey(held, keys(k, 3), keys(k, 4) == 1);
    end
  elseif ~isempty(keys)
    held = setKey(setKey(held, keys(1), true), keys(2), false);
  end
  heading = heading + gains(1) * (held(264) - held(263));
  step = zelganHeadingStep(heading, gains(2) * (held(266) - held(265)));
end

function seconds = frameSeconds(who, interval)
  % NaN is the first frame's interval: nothing measured, nothing moved
  if ~(isnumeric(interval) || islogical(interval)) || ~isreal(interval)
    error([who ':class'], 'interval must be real numbers, not %s', class(interval));
  end
  if numel(interval) ~= 1
    error([who ':shape'], 'interval must be one value, seconds, not %s', mat2str(size(interval)));
  end
  if interval < 0 || isinf(interval)
    error([who ':value'], 'interval must be seconds >= 0 and finite (NaN: not measured yet), not %g', interval);
  end
  seconds = 0;
  if ~isnan(interval)
    seconds = min(double(interval), 0.1);
  end
end

function held = setKey(held, code, down)
  % -1 means no key; codes beyond the table, or not whole, are not steering keys
  if code >= 0 && code < numel(held) && code == fix(code)
    held(code + 1) = down;
  end
end
