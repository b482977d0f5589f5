function rig = checkRig(who, rig)
% rig = checkRig(who, rig): the rig description with every field checked,
% notes '' where absent, the optional board's defaults filled in; raises
% who:field, who:class, who:shape or who:value (checkValue) naming the
% first field that is missing, unknown or wrong.  A rig names each
% window's role (windows) or, in the older form, one screen for all
% (screen, constants, focal and windowParams); the two forms are not
% mixed.
  shared = {'world', 'bodyRadius', 'notes', 'board'};
  older = [{'screen', 'constants', 'focal', 'windowParams'}, shared];
  checkValue(who, 'a rig', rig, 'struct', 1, [], sprintf('one struct with the fields %s (or, in the older form, %s)', ...
             strjoin([{'windows'}, shared], ', '), strjoin(older, ', ')));
  roles = isfield(rig, 'windows');
  fields = older;
  if roles
    fields = [{'windows'}, shared];
    mixed = find(isfield(rig, older(1:4)), 1);
    if ~isempty(mixed)
      error([who ':field'], ['rig.%s belongs to the older form of a rig (one screen for all): ' ...
                             'with windows, each window gives its own role, constants or focal and place'], older{mixed});
    end
  end
  checkFields(who, rig, 'rig', fields, {});
  if ~roles && ~isfield(rig, 'screen')
    error([who ':field'], 'rig.windows (each window''s role) is missing, or in the older form rig.screen');
  end
  checkFields(who, rig, 'rig', fields, setdiff(fields, {'notes', 'board'}));
  if ~isfield(rig, 'notes')
    rig.notes = '';
  end
  % the I/O board's settings, optional, checked as the runner takes them
  board = [];
  if isfield(rig, 'board')
    board = boardSettings(who, rig.board);
    rig = rmfield(rig, 'board');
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

  checkValue(who, 'world', rig.world, 'struct', 1, [], 'a struct with the fields unit and farthest');
  checkFields(who, rig.world, 'world', {'unit', 'farthest'}, {'unit', 'farthest'});
  checkValue(who, 'world.unit', rig.world.unit, 'text', [], @(v) ~isempty(v), 'a text such as "m" or "cm"');
  rig.world.farthest = checkValue(who, 'world.farthest', rig.world.farthest, 'number', 1, @isPositive, ...
                                  'a positive finite distance');
  far = find(windowParams(min(8, end), :) ~= rig.world.farthest, 1);
  if size(windowParams, 1) >= 8 && ~isempty(far)
    error([who ':value'], '%s: row 8 (the farthest distance drawn) differs from world.farthest (%g)', ...
          place(far), rig.world.farthest);
  end
  rig.bodyRadius = checkValue(who, 'bodyRadius', rig.bodyRadius, 'number', 1, @isPositive, ...
                              'a positive finite distance');
  if isempty(rig.notes)
    rig.notes = '';
  end
  checkValue(who, 'notes', rig.notes, 'text', [], [], 'one line of text');
  if ~isempty(board)
    rig.board = board;
  end
end

function rig = checkScreen(who, rig)
  % the older form: one screen for all windows, its constants and the focal
  checkValue(who, 'screen', rig.screen, 'text', [], @(v) any(strcmp(v, {'planar', 'ring', 'funnel'})), ...
             '"planar", "ring" or "funnel"');
  if strcmp(rig.screen, 'planar')
    if ~isempty(rig.constants)
      error([who ':field'], 'constants must be empty ([]) for a planar screen');
    end
    rig.constants = [];
  else
    rig.constants = constants(who, 'constants', rig.constants, [rig.screen ' screen']);
  end
  rig.focal = checkValue(who, 'focal', rig.focal, 'number', 1, @isPositive, 'a positive finite number');
end

function windows = checkRoles(who, windows)
  % each window: its role, the role's constants (a flat window's focal, a
  % ring's [slope horizon], a funnel's [radial height]) and its place, a
  % column of windowParams; a role's constants it does not take are refused
  if isstruct(windows)
    windows = num2cell(windows);
  end
  checkValue(who, 'windows', windows, 'cell', 1:8, [], ...
             'a list of 1 to 8 windows, each with a role, its constants or focal, and its place');
  fields = {'role', 'constants', 'focal', 'place'};
  checked = repmat(cell2struct(cell(4, 1), fields, 1), 1, numel(windows));
  for k = 1:numel(windows)
    w = windows{k};
    name = sprintf('windows(%d)', k);
    checkValue(who, name, w, 'struct', 1, [], ['a struct with the fields ' strjoin(fields, ', ')]);
    checkFields(who, w, name, fields, {});
    for field = fields
      if ~isfield(w, field{1})
        w.(field{1}) = [];
      end
    end
    checkValue(who, [name '.role'], w.role, 'text', [], @(v) any(strcmp(v, {'flat', 'ring', 'funnel'})), ...
               '"flat", "ring" or "funnel"');
    if strcmp(w.role, 'flat')
      if ~isempty(w.constants)
        error([who ':field'], '%s is flat: it takes a focal, and its constants must be left out', name);
      end
      w.focal = checkValue(who, [name '.focal'], w.focal, 'number', 1, @isPositive, 'a positive finite number');
      w.constants = [];
    else
      if ~isempty(w.focal)
        error([who ':field'], '%s is a %s: it takes constants, and its focal must be left out', name, w.role);
      end
      w.constants = constants(who, [name '.constants'], w.constants, w.role);
      w.focal = [];
    end
    w.place = checkValue(who, [name '.place'], w.place, 'number', 5:9, @(v) all(isfinite(v)), ...
                         'its column of windowParams: 5 to 9 finite numbers');
    if k > 1 && numel(w.place) ~= numel(checked(1).place)
      error([who ':shape'], '%s.place has %d values and windows(1).place %d: every place gives the same rows', ...
            name, numel(w.place), numel(checked(1).place));
    end
    w.place = checkWindows(who, w.place(:), [name '.place']);
    checked(k) = orderfields(w, fields);
  end
  windows = checked;
end

function values = constants(who, label, values, what)
  % a curved screen's two constants, named as its projection names them
  names = struct('ring', '[slope horizon]', 'funnel', '[radial height]');
  values = checkValue(who, label, values, 'number', 2, @(v) all(isfinite(v)), ...
                      sprintf('2 finite numbers %s for a %s', names.(strtok(what)), what));
  values = values(:)';
end

function params = checkWindows(who, params, name)
  % rows as zelganGLWindows opens them: x, y, width, height, samples, then
  % optionally swap interval, refresh rate, farthest distance, cursor mode
  params = checkValue(who, 'windowParams', params, 'number', ...
                      @(v) ndims(v) == 2 && any(size(v, 1) == 5:9) && any(size(v, 2) == 1:100), ...
                      @(v) all(isfinite(v(:))), ...
                      '5 to 9 rows of finite numbers, one column per window (1 to 100)');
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
      error([who ':value'], '%s: %s', name, checks{k, 3});
    end
  end
end

function yes = isPositive(value)
  yes = isfinite(value) && value > 0;
end
