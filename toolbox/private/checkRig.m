function rig = checkRig(who, rig)
% rig = checkRig(who, rig): the rig description with every field checked,
% notes '' where absent, the optional board's defaults filled in; raises
% who:value naming the first field that is missing, unknown or wrong.
  fields = {'screen', 'constants', 'focal', 'windowParams', 'world', 'bodyRadius', 'notes'};
  if ~isstruct(rig) || ~isscalar(rig)
    fail(who, 'a rig must be one struct with the fields %s', strjoin(fields, ', '));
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
  if ~isempty(unknown)
    fail(who, 'unknown field "%s" (the fields are %s)', unknown{1}, strjoin(fields, ', '));
  end
  for k = 1:numel(fields)
    if ~isfield(rig, fields{k})
      fail(who, 'field "%s" is missing', fields{k});
    end
  end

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

  rig.windowParams = checkWindows(who, rig.windowParams);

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
  if size(rig.windowParams, 1) >= 8 && any(rig.windowParams(8, :) ~= rig.world.farthest)
    fail(who, 'windowParams row 8 (the farthest distance drawn) differs from world.farthest (%g)', ...
         rig.world.farthest);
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

function params = checkWindows(who, params)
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
      fail(who, 'windowParams, window %d: %s', window, checks{k, 3});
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
