function rig = zelganLoadRig(file)
%ZELGANLOADRIG Load a rig description saved by zelganSaveRig, checking every field.
%
%   rig = zelganLoadRig(file)
%
%   rig  the struct zelganSaveRig describes (see help zelganSaveRig), with
%        notes '' where the file has none.  Every field is checked; the first
%        that is missing, unknown or wrong is named in the error.  Numbers
%        come back to the last bit as they were saved.
%
%   Errors: zelganLoadRig:arguments (not 1 input), zelganLoadRig:file (the
%   file cannot be read or is not JSON), zelganLoadRig:value (a field
%   missing, unknown or wrong: the message names it).
%
%   Example:
%     rig = zelganLoadRig('room2.json');
%     screen = mapPlanarRing(eyeVertices, rig.constants, rig.focal);
%     zelganGLWindows(0, zelganRigWindows(rig), 1);
%
%   See also zelganSaveRig, zelganRigWindows, zelganCalibrationPattern.
  if nargin ~= 1
    error('zelganLoadRig:arguments', 'syntax: rig = zelganLoadRig(file)');
  end
  f = fopen(file, 'r');
  if f < 0
    error('zelganLoadRig:file', 'cannot read %s', file);
  end
  text = fread(f, [1, Inf], '*char');
  fclose(f);
  try
    rig = jsondecode(text);
  catch err
    error('zelganLoadRig:file', '%s is not JSON: %s', file, err.message);
  end
  if isstruct(rig) && isscalar(rig)
    rig = exactNumbers(rig, text);
  end
  rig = checkRig('zelganLoadRig', rig);
end

function rig = exactNumbers(rig, text)
  % jsondecode may read a number one unit in the last place off; each
  % numeric field is read again from its text, where it is found as plainly
  % as zelganSaveRig writes it
  names = {'constants', 'focal', 'windowParams', 'bodyRadius'};
  for k = 1:numel(names)
    if isfield(rig, names{k})
      rig.(names{k}) = exactField(rig.(names{k}), text, names{k});
    end
  end
  if isfield(rig, 'world') && isstruct(rig.world) && isscalar(rig.world) && isfield(rig.world, 'farthest')
    rig.world.farthest = exactField(rig.world.farthest, text, 'farthest');
  end
end

function value = exactField(value, text, name)
  found = regexp(text, ['"' name '"\s*:\s*([-+0-9.eE\s,\[\]]+)'], 'tokens', 'once');
  if ~isnumeric(value) || isempty(found)
    return;
  end
  numbers = str2double(regexp(found{1}, '[-+0-9.eE]+', 'match'));
  if numel(numbers) ~= numel(value) || ndims(value) > 2
    return;
  end
  exact = reshape(numbers, fliplr(size(value)))';     % an array of rows, read row by row
  if all(abs(exact(:) - value(:)) <= 4 * eps(value(:)))
    value = exact;
  end
end
