function rig = zelganLoadRig(file)
%ZELGANLOADRIG Load a rig description saved by zelganSaveRig, checking every field.
%
%   rig = zelganLoadRig(file)
%
%   rig  the struct zelganSaveRig describes (see help zelganSaveRig), with
%        notes '' where the file has none: windows, each window's role,
%        constants or focal, and place (a window without the constants or
%        the focal its role does not take gets []), or, from a file of the
%        older form, screen, constants, focal and windowParams.  Every field
%        is checked; the first that is missing, unknown or wrong is named in
%        the error.  Numbers come back to the last bit as they were saved.
%
%   The file is read as UTF-8, with or without a byte order mark.  Before
%   it is decoded, a file larger than 1 MB or nesting brackets more than 16
%   deep is refused: no rig file comes near either.
%
%   Errors: zelganLoadRig:arguments (not 1 input, or not a file name),
%   zelganLoadRig:file (the file cannot be read, is larger than 1 MB, nests
%   more than 16 deep, or is not JSON), and naming the field:
%   zelganLoadRig:field (a field missing or unknown, or not of the rig's
%   form or the window's role), zelganLoadRig:class (a value of the wrong
%   kind), zelganLoadRig:shape (a value of the wrong size),
%   zelganLoadRig:value (a value out of its range).
%
%   Example:
%     rig = zelganLoadRig('room2.json');
%     [windowParams, screens] = zelganRigWindows(rig);
%     zelganGLWindows(0, windowParams, 1);
%     [pose, hit, keys] = zelganFrameStep(world, world.pose, [0 0], screens);
%
%   See also zelganSaveRig, zelganRigWindows, zelganCalibrationPattern.
  if nargin ~= 1 || ~ischar(file) || isempty(file)
    error('zelganLoadRig:arguments', 'syntax: rig = zelganLoadRig(file), file a name');
  end
  text = readRigText(file);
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

function text = readRigText(file)
  % a rig file is about a kilobyte, its fields nested 4 deep: anything far
  % beyond is refused before the JSON reader sees it, which a file nested
  % some thousands deep crashes
  maxBytes = 1048576;
  maxDepth = 16;
  f = fopen(file, 'r');
  if f < 0
    error('zelganLoadRig:file', 'cannot read %s', file);
  end
  text = fread(f, [1, maxBytes + 1], '*char');
  fclose(f);
  if numel(text) > maxBytes
    error('zelganLoadRig:file', '%s is larger than %d bytes: no rig file is, it is not one', file, maxBytes);
  end
  % a byte order mark, as some editors put at the start of UTF-8 files:
  % Octave reads its 3 bytes as they are, MATLAB the one character U+FEFF
  if strncmp(text, char([239 187 191]), 3)
    text = text(4:end);
  elseif ~isempty(text) && double(text(1)) == 65279
    text = text(2:end);
  end
  % the depth of brackets outside strings, once escaped characters and then
  % strings are taken out
  plain = regexprep(regexprep(text, '\\.', ''), '"[^"]*"', '');
  depth = max([0, cumsum((plain == '[' | plain == '{') - (plain == ']' | plain == '}'))]);
  if depth > maxDepth
    error('zelganLoadRig:file', '%s nests %d levels deep: a rig file needs 4, and more than %d are refused', ...
          file, depth, maxDepth);
  end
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
  if isfield(rig, 'windows')
    rig.windows = exactWindows(rig.windows, text);
  end
  if isfield(rig, 'board') && isstruct(rig.board) && isscalar(rig.board)
    for name = intersect(fieldnames(rig.board)', {'encoder', 'syncPulse'})
      rig.board.(name{1}) = exactField(rig.board.(name{1}), text, name{1});
    end
  end
end

function windows = exactWindows(windows, text)
  % the numbers of window k are read again from the k-th object after
  % "windows", each object on a line of its own with no object inside it;
  % a window read differently from its text is left as decoded (and met by
  % the checks after)
  after = regexp(text, '"windows"\s*:\s*\[', 'end', 'once');
  if isempty(after)
    return;
  end
  objects = regexp(text(after + 1:end), '\{[^{}]*\}', 'match');
  asCells = iscell(windows);
  if ~asCells
    windows = num2cell(windows);
  end
  for k = 1:min(numel(windows), numel(objects))
    if isstruct(windows{k}) && isscalar(windows{k})
      for name = {'constants', 'focal', 'place'}
        if isfield(windows{k}, name{1})
          windows{k}.(name{1}) = exactField(windows{k}.(name{1}), objects{k}, name{1});
        end
      end
    end
  end
  if ~asCells
    windows = reshape([windows{:}], size(windows));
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
