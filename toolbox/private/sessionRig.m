function options = sessionRig(options, names)
% options = sessionRig(options, names): zelganRunSession's options with the
% screens and windows of the rig option (a rig or a rig file) by its
% windows' roles, and options.rig the rig checked; as they were without a
% rig.  names are the options given: a rig with screens or windows is
% refused (zelganRunSession:arguments), as is a rig that is wrong, with
% the reason it is refused for (field, class, shape or value; value for a
% file that cannot be read), naming the field.
  if isempty(options.rig)
    return;
  end
  given = intersect({'screens', 'windows'}, names);
  if ~isempty(given)
    error('zelganRunSession:arguments', 'give the rig or %s, not both: the rig gives the screens and windows', given{1});
  end
  try
    rig = options.rig;
    if ischar(rig) || isstring(rig)
      rig = zelganLoadRig(char(rig));
    end
    rig = checkRig('zelganRunSession', rig);
    [windowParams, screens] = zelganRigWindows(rig);
  catch err
    reason = regexp(err.identifier, ':(field|class|shape|value)$', 'tokens', 'once');
    if isempty(reason)
      reason = {'value'};
    end
    error(['zelganRunSession:' reason{1}], 'rig: %s', err.message);
  end
  if isfield(rig, 'windows')
    rows = numel(rig.windows(1).place);
  else
    rows = size(rig.windowParams, 1);
  end
  if rows < 6
    % a rig without swap intervals swaps as zelganWindowLayout's recipe
    % says: window 1, drawn first, waits for the refresh, the others not
    windowParams(6, :) = [1, zeros(1, size(windowParams, 2) - 1)];
  end
  [options.rig, options.windows, options.screens] = deal(rig, windowParams, screens);
end
