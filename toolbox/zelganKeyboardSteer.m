function [heading, step, held] = zelganKeyboardSteer(heading, held, keys, gains)
%ZELGANKEYBOARDSTEER Walk with the arrow keys: up and down walk, left and right turn.
%
%   [heading, step, held] = zelganKeyboardSteer(heading, held, keys)
%   [heading, step, held] = zelganKeyboardSteer(heading, held, keys, gains)
%
%   heading  the viewer's heading in radians (see zelganEyeSpace).
%   held     the keys held down, from the previous call; [] at the start.
%   keys     this frame's key events, either drawFrame's event rows (E x 6,
%            every press and release in order; mouse rows are passed over)
%            or the first two of drawFrame's seven outputs,
%            [keyPressed, keyReleased] (a press and a release of the same key
%            in one frame leave it up); [] for none.
%   gains    [turn, walk]: radians turned and distance walked per frame a
%            key is held (default [0.05 0.06]).
%
%   heading  turned by gains(1) while left is held, back while right is.
%   step     double 1 x 2: gains(2) along the new heading while up is held,
%            back while down is (zelganHeadingStep).
%   held     logical 1 x 512: held(code + 1) is true while GLFW key code is
%            down; pass it to the next call.
%
%   Keys are GLFW key codes: up 265, down 264, left 263, right 262.  With the
%   event rows no press is lost, however short; with the two outputs a key
%   pressed and released within one frame is seen as up.
%
%   Errors: zelganKeyboardSteer:arguments (fewer than 3 inputs),
%   zelganKeyboardSteer:class (heading, keys or gains not real numbers, held
%   neither empty nor logical), zelganKeyboardSteer:shape (heading not one
%   value, held not 512 values, keys neither E x 6 nor 2 values, gains not
%   2), zelganKeyboardSteer:value (a heading or gain that is not finite).
%
%   Example:
%     held = [];
%     ... every frame:
%     [heading, step, held] = zelganKeyboardSteer(heading, held, events);
%
%   See also zelganHeadingStep, zelganBallSteer, zelganGLWindows.
  who = 'zelganKeyboardSteer';
  if nargin < 3
    error([who ':arguments'], 'syntax: [heading, step, held] = zelganKeyboardSteer(heading, held, keys, gains)');
  end
  if nargin < 4
    gains = [0.05 0.06];
  end
  heading = checkNumbers(who, 'heading', heading, 1);
  gains = checkNumbers(who, 'gains', gains, 2);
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

function held = setKey(held, code, down)
  % -1 means no key; codes beyond the table, or not whole, are not steering keys
  if code >= 0 && code < numel(held) && code == fix(code)
    held(code + 1) = down;
  end
end
