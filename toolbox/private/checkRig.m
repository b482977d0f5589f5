function rig = checkRig(who, rig)
% rig = checkRig(who, rig): the rig description with every field checked,
% notes '' where absent, the optional board's defaults filled in; raises
% who:value naming the first field that is missing, unknown or wrong.  A
% rig names each window's role (windows) or, in the older form, one screen
% for all (screen, constants, focal and windowParams); the two forms are
% not mixed.
  shared = {'world', 'bodyRadius', 'notes'};
  older = [{'screen', 'constants', 'focal', 'windowParams'}, shared];
  if ~isstruct(rig) || ~isscalar(rig)
    fail(who, 'a rig must be one struct with the fields %s (or, in the older form, %s)', ...
         strjoin([{'windows'}, shared], ', '), strjoin(older, ', '));
  end
  roles = isfield(rig, 'windows');
  fields = older;
  if roles
    fields = [{'windows'}, shared];
  end
  if ~isfield(rig, 'notes')
    rig.notes = '';
  end
  % the I/O board's settings, optional, checked as the runner takes them
  board = [];
  if isfield(rig, 'board')
    board = boardSettings([who ':value'], rig.board);
    rig = rmfield(rig, 'board');
  end
  unknown = setdiff(fieldnames(rig), fields);
  if ~isempty(unknown) && any(strcmp(unknown{1}, older))
    fail(who, ['field "%s" belongs to the older form of a rig (one screen for all): ' ...
               'with windows, each window gives its own role, constants or focal and place'], unknown{1});
  end
  if ~isempty(unknown)
    fail(who, 'unknown field "%s" (the fields are %s)', unknown{1}, strjoin(fields, ', '));
  end
  for k = 1:numel(fields)
    if ~isfield(rig, fields{k}) && strcmp(fields{k}, 'screen')
      fail(who, 'field "windows" (each window''s role) is missing, or in the older form "screen"');
    elseif ~isfield(rig, fields{k})
      fail(who, 'field "%s" is missing', fields{k});
    end
  end

  if roles
    rig.windows = checkRoles(who, rig.windows);
    windowParams = [rig.windows.place];
    place = @(k) sprintf('windows(%d).place', k);
  else
    rig = checkScreen(who, rig);
    rig.windowParams = checkWindows(who, rig.windowParams);
    windowParams = rig.windowParams;
    place = @(k) sprintf('windowParams, window %d', k);
  end

  world = rig.world;
  if ~isstruct(world) || ~isscalar(world) || ~isempty(setxor(fieldnames(world), {'unit', 'farthest'}))
    fail(who, 'world must be a struct with the fields unit and farthest');
  end
  if ~ischar(world.unit) || isempty(world.unit) || size(world.unit, 1) ~= 1
    fail(who, 'world.unit must be a text such as "m" or "cm"');
  end
  if ~isPositiveNumber(world.farthest)
    fail(who, 'world.farthest must be a positive finite distance');
  end
  rig.world.farthest = double(world.farthest);
  far = find(windowParams(min(8, end), :) ~= rig.world.farthest, 1);
  if size(windowParams, 1) >= 8 && ~isempty(far)
    fail(who, '%s: row 8 (the farthest distance drawn) differs from world.farthest (%g)', ...
         place(far), rig.world.farthest);
  end
  if ~isPositiveNumber(rig.bodyRadius)
    fail(who, 'bodyRadius must be a positive finite distance');
  end
  rig.bodyRadius = double(rig.bodyRadius);
  if isempty(rig.notes)
    rig.notes = '';
  elseif ~ischar(rig.notes) || size(rig.notes, 1) ~= 1
    fail(who, 'notes must be one line of text');
  end
  if ~isempty(board)
    rig.board = board;
  end
end

function rig = checkScreen(who, rig)
  % the older form: one screen for all windows, its constants and the focal
  screens = {'planar', 'ring', 'funnel'};
  if ~ischar(rig.screen) || ~any(strcmp(rig.screen, screens))
    fail(who, 'screen must be "planar", "ring" or "funnel"');
  end
  if strcmp(rig.screen, 'planar')
    if ~isempty(rig.constants)
      fail(who, 'constants must be empty ([]) for a planar screen');
    end
    rig.constants = [];
  elseif ~isReal(rig.constants) || numel(rig.constants) ~= 2 || ~isFinite(rig.constants)
    names = struct('ring', '[slope horizon]', 'funnel', '[radial height]');
    fail(who, 'constants must be 2 finite numbers %s for a %s screen', names.(rig.screen), rig.screen);
  else
    rig.constants = double(rig.constants(:)');
  end
  if ~isPositiveNumber(rig.focal)
    fail(who, 'focal must be a positive finite number');
  end
  rig.focal = double(rig.focal);
end

function windows = checkRoles(who, windows)
  % each window: its role, the role's constants (a flat window's focal, a
  % ring's [slope horizon], a funnel's [radial height]) and its place, a
  % column of windowParams; a role's constants it does not take are refused
  if isstruct(windows)
    windows = num2cell(windows);
  end
  if ~iscell(windows) || isempty(windows) || numel(windows) > 8
    fail(who, 'windows must be a list of 1 to 8 windows, each with a role, its constants or focal, and its place');
  end
  fields = {'role', 'constants', 'focal', 'place'};
  checked = repmat(cell2struct(cell(4, 1), fields, 1), 1, numel(windows));
  for k = 1:numel(windows)
    w = windows{k};
    name = sprintf('windows(%d)', k);
    if ~isstruct(w) || ~isscalar(w)
      fail(who, '%s must be a struct with the fields %s', name, strjoin(fields, ', '));
    end
    unknown = setdiff(fieldnames(w), fields);
    if ~isempty(unknown)
      fail(who, '%s has an unknown field "%s" (the fields are %s)', name, unknown{1}, strjoin(fields, ', '));
    end
    for field = fields
      if ~isfield(w, field{1})
        w.(field{1}) = [];
      end
    end
    roles = {'flat', 'ring', 'funnel'};
    if ~ischar(w.role) || ~any(strcmp(w.role, roles))
      fail(who, '%s.role must be "flat", "ring" or "funnel"', name);
    end
    if strcmp(w.role, 'flat')
      if ~isempty(w.constants)
        fail(who, '%s is flat: it takes a focal, and its constants must be left out', name);
      end
      if ~isPositiveNumber(w.focal)
        fail(who, '%s.focal must be a positive finite number', name);
      end
      w.focal = double(w.focal);
      w.constants = [];
    else
      if ~isempty(w.focal)
        fail(who, '%s is a %s: it takes constants, and its focal must be left out', name, w.role);
      end
      if ~isReal(w.constants) || numel(w.constants) ~= 2 || ~isFinite(w.constants)
        names = struct('ring', '[slope horizon]', 'funnel', '[radial height]');
        fail(who, '%s.constants must be 2 finite numbers %s for a %s', name, names.(w.role), w.role);
      end
      w.constants = double(w.constants(:)');
      w.focal = [];
    end
    if ~isReal(w.place) || ~isvector(w.place) || numel(w.place) < 5 || numel(w.place) > 9 || ~isFinite(w.place)
      fail(who, '%s.place must be its column of windowParams: 5 to 9 finite numbers', name);
    end
    if k > 1 && numel(w.place) ~= numel(checked(1).place)
      fail(who, '%s.place has %d values and windows(1).place %d: every place gives the same rows', ...
           name, numel(w.place), numel(checked(1).place));
    end
    w.place = checkWindows(who, double(w.place(:)), [name '.place']);
    checked(k) = orderfields(w, fields);
  end
  windows = checked;
end

function params = checkWindows(who, params, name)
  % rows as zelganGLWindows opens them: x, y, width, height, samples, then
  % optionally swap interval, refresh rate, farthest distance, cursor mode
  if ~isReal(params) || ndims(params) ~= 2 || size(params, 1) < 5 || size(params, 1) > 9 ...
     || size(params, 2) < 1 || size(params, 2) > 100 || ~isFinite(params)
    fail(who, 'windowParams must be 5 to 9 rows of finite numbers, one column per window (1 to 100)');
  end
  params = double(params);
  whole = params == fix(params);
  checks = {
    1, all(abs(params(1:2, :)) < 2^31, 1), 'x and y must lie in the int32 range'
    3, all(params(3:4, :) >= 1 & params(3:4, :) <= 32767, 1), 'width and height must be 1 to 32767'
    5, params(5, :) >= 0 & whole(5, :), 'the multisample count must be a whole number >= 0'
    6, params(min(6, end), :) >= 0 & whole(min(6, end), :), 'row 6 (swap interval) must be a whole number >= 0'
    7, params(min(7, end), :) >= 0, 'row 7 (refresh rate) must be >= 0'
    8, params(min(8, end), :) > 0, 'row 8 (farthest distance drawn) must be > 0'
    9, params(min(9, end), :) == 0 | params(min(9, end), :) == 1, 'row 9 (cursor mode) must be 0 or 1'
  };
  for k = 1:size(checks, 1)
    window = find(~checks{k, 2}, 1);
    if checks{k, 1} <= size(params, 1) && ~isempty(window)
      if nargin < 3
        name = sprintf('windowParams, window %d', window);
      end
      fail(who, '%s: %s', name, checks{k, 3});
    end
  end
end

% the class and the size are looked at before any value, so that a range of
% 1e12 values is refused before it is made
function yes = isReal(value)
  yes = isnumeric(value) && isreal(value);
end

function yes = isFinite(value)
  yes = all(isfinite(value(:)));
end

function yes = isPositiveNumber(value)
  yes = isReal(value) && isscalar(value) && isfinite(value) && value > 0;
end

function fail(who, varargin)
  error([who ':value'], varargin{:});
end
