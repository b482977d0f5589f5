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
%            in one frame leave it up).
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
%   Example:
%     held = [];
%     ... every frame:
%     [heading, step, held] = zelganKeyboardSteer(heading, held, events);
%
%   See also zelganHeadingStep, zelganBallSteer, zelganGLWindows.
  if nargin < 4
    gains = [0.05 0.06];
  end
  if isempty(held)
    held = false(1, 512);
  end
  if size(keys, 2) == 6
    keys = keys(keys(:, 2) == 1, :);
    for k = 1:size(keys, 1)
      held = setKey(held, keys(k, 3), keys(k, 4) == 1);
    end
  else
    held = setKey(setKey(held, keys(1), true), keys(2), false);
  end
  heading = heading + gains(1) * (held(264) - held(263));
  step = zelganHeadingStep(heading, gains(2) * (held(266) - held(265)));
end

function held = setKey(held, code, down)
  % -1 means no key; codes beyond the table are not steering keys
  if code >= 0 && code < numel(held)
    held(code + 1) = down;
  end
end
