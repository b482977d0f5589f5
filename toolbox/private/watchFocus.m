function focus = watchFocus(focus, events)
% focus = watchFocus(windowParams): the focus of the windows opened with
% these parameters, none held yet.  The windows that read the input are
% those with the cursor disabled (row 9 is 1: a ball read as a mouse), or
% every window where none is: the keys come from whichever has the focus.
%
% focus = watchFocus(focus, events): the focus after a frame's event rows
% (drawFrame's, kind 8: action 1 gained, 0 lost).  When a window that reads
% the input lost it and, after all of them, none of those windows has it,
% focus.lost counts one more, and the first time a warning
% zelganRunSession:focus says so at once: from then on no key and no ball
% motion reaches the session until the subject's window has it again.
  if nargin < 2
    windowParams = focus;
    readers = true(1, size(windowParams, 2));
    if size(windowParams, 1) >= 9 && any(windowParams(9, :) == 1)
      readers = windowParams(9, :) == 1;
    end
    focus = struct('readers', readers, 'held', false(size(readers)), 'lost', 0);
    return;
  end
  if isempty(events)                          % most frames: cheap
    return;
  end
  W = numel(focus.readers);
  rows = events(events(:, 2) == 8 & events(:, 1) >= 1 & events(:, 1) <= W, :);
  for k = 1:size(rows, 1)
    focus.held(rows(k, 1)) = rows(k, 4) == 1;
  end
  reads = focus.readers(rows(:, 1));
  losses = rows(rows(:, 4) == 0 & reads(:), :);
  if isempty(losses) || any(focus.held & focus.readers)
    return;
  end
  focus.lost = focus.lost + 1;
  if focus.lost == 1
    warning('zelganRunSession:focus', ['window %d, which reads the input, lost the focus at %.3f s ' ...
            '(zelganClock): no key or ball motion reaches the session until it has the focus again ' ...
            '(click into it).  Every loss is in events.csv (kind 8) and counted in session.focusLost'], ...
            losses(end, 1), losses(end, 6));
  end
end
