function [rows, held] = scriptedKeys(script, frame, trial, held, time)
% [rows, held] = scriptedKeys(script, frame, trial, held, time): the keys a
% script holds this frame as the press and release events of window 1, as
% drawFrame's event rows give them; held is logical, by code + 1.
  if isnumeric(script)
    codes = [];
    if frame <= size(script, 1)
      codes = script(frame, :);
    end
  else
    codes = script(trial);
  end
  if ~isnumeric(codes) || ~all(codes(:) >= -1 & codes(:) < 512 & codes(:) == round(codes(:)))
    error('zelganRunSession:value', ['the input gave no key codes in frame %d: GLFW codes are ' ...
          'whole numbers 0 to 511, -1 for none'], frame);
  end
  down = false(1, 512);
  down(codes(codes >= 0) + 1) = true;
  pressed = find(down & ~held) - 1;
  released = find(held & ~down) - 1;
  n = numel(pressed) + numel(released);
  rows = [ones(n, 2), [pressed, released]', [ones(numel(pressed), 1); zeros(numel(released), 1)], ...
          zeros(n, 1), repmat(time, n, 1)];
  held = down;
end
