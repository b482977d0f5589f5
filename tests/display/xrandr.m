function xrandr(arguments)
% xrandr(arguments): runs xrandr with these arguments on the test's X server,
% or raises an error.  Each change is followed by a plain query, which makes
% the server probe its outputs again, before the monitors are asked for.
  [status, output] = system(['xrandr ' arguments ' && xrandr']);
  if status ~= 0
    error('test:xrandr', 'xrandr %s failed: %s', arguments, output);
  end
end
