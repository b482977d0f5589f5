function yes = rendererTakesRows()
% yes = rendererTakesRows(): openWindows takes windowParams rows past the
% fifth (swap interval, refresh rate, farthest distance, cursor mode) and
% drawFrame gives frame timing and events.  A renderer built before them
% refuses a sixth row as zelganGLWindows:shape; tests that need them skip.
  try
    zelganGLWindows(0, [0; 0; 8; 8; 0; 1], 1);
    zelganGLWindows(2);
    yes = true;
  catch err
    if ~strcmp(err.identifier, 'zelganGLWindows:shape')
      rethrow(err);
    end
    yes = false;
  end
end
