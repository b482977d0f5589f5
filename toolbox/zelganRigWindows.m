function windowParams = zelganRigWindows(rig)
%ZELGANRIGWINDOWS The windowParams to open a rig's windows with.
%
%   windowParams = zelganRigWindows(rig)
%
%   rig           a rig description (zelganLoadRig).
%   windowParams  rig.windowParams for zelganGLWindows(0, windowParams, 1),
%                 with row 8, the farthest distance drawn, set to
%                 rig.world.farthest (and rows 6 and 7 at their defaults,
%                 1 and 0, where the rig has none) unless the rig's farthest
%                 distance is the renderer's default of 1000.
%
%   Errors: zelganRigWindows:arguments (no input), zelganRigWindows:value (a
%   rig field missing, unknown or wrong: the message names it).
%
%   Example:
%     rig = zelganLoadRig('room2.json');
%     zelganGLWindows(0, zelganRigWindows(rig), 1);
%
%   See also zelganLoadRig, zelganGLWindows.
  if nargin < 1
    error('zelganRigWindows:arguments', 'syntax: windowParams = zelganRigWindows(rig)');
  end
  rig = checkRig('zelganRigWindows', rig);
  windowParams = rig.windowParams;
  if rig.world.farthest ~= 1000 && size(windowParams, 1) < 8
    defaults = [1; 0; rig.world.farthest];
    windowParams(end + 1:8, :) = repmat(defaults(size(windowParams, 1) - 4:3), 1, size(windowParams, 2));
  end
end
