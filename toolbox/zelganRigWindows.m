function [windowParams, screens] = zelganRigWindows(rig)
%ZELGANRIGWINDOWS The windowParams to open a rig's windows with, and the screens drawn in them by role.
%
%   windowParams = zelganRigWindows(rig)
%   [windowParams, screens] = zelganRigWindows(rig)
%
%   rig           a rig description (zelganLoadRig).
%   windowParams  one column per window, in the rig's window order, for
%                 zelganGLWindows(0, windowParams, 1): the windows' places
%                 (rig.windowParams in the older form), with row 8, the
%                 farthest distance drawn, set to rig.world.farthest (and
%                 rows 6 and 7 at their defaults, 1 and 0, where the rig has
%                 none) unless the rig's farthest distance is the renderer's
%                 default of 1000.
%   screens       struct array for zelganFrameStep, screen k drawn in window
%                 k: projection ('planar' for a flat window, 'ring' or
%                 'funnel'), window (k) and constants (the flat window's
%                 focal, the curved window's constants).  Each window's
%                 projection comes from its role, never from its position.
%                 A rig in the older form (one screen field) has its roles
%                 by position: a planar rig's windows are all flat; a curved
%                 rig's one window is curved, of two or more the first is
%                 flat and the others curved.
%
%   Errors: zelganRigWindows:arguments (no input), and naming the field:
%   zelganRigWindows:field (a field missing or unknown, or not of the
%   rig's form or the window's role), zelganRigWindows:class (a value of
%   the wrong kind), zelganRigWindows:shape (a value of the wrong size),
%   zelganRigWindows:value (a value out of its range).
%
%   Example:
%     rig = zelganLoadRig('room2.json');
%     [windowParams, screens] = zelganRigWindows(rig);
%     zelganGLWindows(0, windowParams, 1);
%     [pose, hit, keys] = zelganFrameStep(world, world.pose, [0 0], screens);
%
%   See also zelganLoadRig, zelganSaveRig, zelganGLWindows, zelganFrameStep.
  if nargin < 1
    error('zelganRigWindows:arguments', 'syntax: [windowParams, screens] = zelganRigWindows(rig)');
  end
  rig = checkRig('zelganRigWindows', rig);
  if isfield(rig, 'windows')
    windowParams = [rig.windows.place];
    roles = {rig.windows.role};
    constants = {rig.windows.constants};
    flat = strcmp(roles, 'flat');
    constants(flat) = {rig.windows(flat).focal};
  else
    windowParams = rig.windowParams;
    [roles, constants] = rolesByPosition(rig);
  end
  if rig.world.farthest ~= 1000 && size(windowParams, 1) < 8
    defaults = [1; 0; rig.world.farthest];
    windowParams(end + 1:8, :) = repmat(defaults(size(windowParams, 1) - 4:3), 1, size(windowParams, 2));
  end
  projections = strrep(roles, 'flat', 'planar');
  screens = struct('projection', projections, 'window', num2cell(1:numel(roles)), 'constants', constants);
end

function [roles, constants] = rolesByPosition(rig)
  % the older form's convention: a planar rig flat in every window; a
  % curved one curved in its only window, else flat in the first
  W = size(rig.windowParams, 2);
  roles = repmat({rig.screen}, 1, W);
  constants = repmat({rig.constants}, 1, W);
  if strcmp(rig.screen, 'planar')
    roles(:) = {'flat'};
    constants(:) = {rig.focal};
  elseif W > 1
    roles{1} = 'flat';
    constants{1} = rig.focal;
  end
end
