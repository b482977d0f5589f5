function zelganSaveRig(file, rig)
%ZELGANSAVERIG Save a rig description (its windows' roles, constants and places, world) as a JSON file.
%
%   zelganSaveRig(file, rig)
%
%   rig is a struct with the fields
%     windows       struct array, one element per window, in the order
%                   zelganGLWindows opens them:
%                     role       'flat' (the flat view), 'ring' (a toroidal
%                                screen) or 'funnel' (a conical mirror)
%                     focal      a flat window's focal (mapPlanar,
%                                zelganFocal); left out or [] for the others
%                     constants  a curved window's constants: [slope
%                                horizon] for a ring (mapRingScreen),
%                                [radial height] for a funnel
%                                (mapFunnelScreen); left out or [] for a
%                                flat window
%                     place      the window's column of windowParams, 5 to 9
%                                values, the same count for every window:
%                                x, y, width, height, samples, and
%                                optionally swap interval, refresh rate,
%                                farthest distance drawn (equal to
%                                world.farthest) and cursor mode
%     world         struct: unit (text, 'm', 'cm', ...) and farthest (the
%                   farthest distance drawn, in that unit)
%     bodyRadius    the subject's body radius, in the world's unit
%                   (zelganWallOutlines)
%     notes         free text, one line (may be left out)
%     board         the rig's I/O board, as zelganRunSession's 'board'
%                   option takes it: port, encoder (distance per count),
%                   the lines' roles (may be left out; see docs/board.md)
%   zelganRigWindows gives the screens and windowParams of the windows by
%   their roles, in this order.
%
%   The older form, one screen for all windows, is read and written as
%   before: in place of windows the fields
%     screen        'planar' (a flat screen only), 'ring' or 'funnel'
%     constants     the curved screen's constants; [] for a planar screen
%     focal         the flat view's focal
%     windowParams  5 to 9 rows, one column per window
%   Its windows' roles follow from their positions: a planar rig's windows
%   are all flat; a curved rig's one window is curved, of two or more the
%   first is flat and the others curved.  The two forms are not mixed.
%
%   Every field is checked before the file is written.  Numbers are written
%   so that zelganLoadRig reads them back to the last bit; the file is plain
%   JSON, one field (and one window) a line, to be read and edited by hand.  It is written
%   as <file>.partial, checked on disk and then renamed: a save that fails
%   leaves a rig file there before as it was.
%
%   Errors: zelganSaveRig:arguments (not 2 inputs, or file not a name in
%   one line of text), zelganSaveRig:file (the file cannot be written
%   whole, e.g. the disk is full: the message says why), and naming the
%   field: zelganSaveRig:field (a field missing or unknown, or not of the
%   rig's form or the window's role), zelganSaveRig:class (a value of the
%   wrong kind), zelganSaveRig:shape (a value of the wrong size),
%   zelganSaveRig:value (a value out of its range).
%
%   Example:
%     windows = struct('role', {'ring', 'flat'}, ...
%                      'constants', {zelganFitRing(elevation, radius), []}, ...
%                      'focal', {[], zelganFocal(100)}, ...
%                      'place', {[0; 0; 640; 480; 0], [640; 0; 640; 480; 0]});
%     rig = struct('windows', windows, 'world', struct('unit', 'm', 'farthest', 1000), ...
%                  'bodyRadius', 0.25, 'notes', 'room 2, screen measured 3 May');
%     zelganSaveRig('room2.json', rig);
%
%   See also zelganLoadRig, zelganRigWindows, zelganFitRing, zelganFitFunnel, zelganFocal.
  if nargin ~= 2 || ~ischar(file) || isempty(file) || size(file, 1) ~= 1
    error('zelganSaveRig:arguments', 'syntax: zelganSaveRig(file, rig), file a name');
  end
  rig = checkRig('zelganSaveRig', rig);
  world = sprintf('{"unit": %s, "farthest": %s}', jsonencode(rig.world.unit), numbers(rig.world.farthest));
  if isfield(rig, 'windows')
    lines = {sprintf('"windows": [\n    %s\n  ]', strjoin(arrayfun(@windowLine, rig.windows, 'UniformOutput', false), ...
                                                    sprintf(',\n    ')))};
  else
    lines = {
      sprintf('"screen": %s', jsonencode(rig.screen))
      sprintf('"constants": [%s]', numbers(rig.constants))
      sprintf('"focal": %s', numbers(rig.focal))
      sprintf('"windowParams": [%s]', strjoin(arrayfun(@(k) ['[' numbers(rig.windowParams(k, :)) ']'], ...
                                                       1:size(rig.windowParams, 1), 'UniformOutput', false), ', '))
    };
  end
  lines = [lines
    {sprintf('"world": %s', world)
     sprintf('"bodyRadius": %s', numbers(rig.bodyRadius))
     sprintf('"notes": %s', jsonencode(rig.notes))}];
  if isfield(rig, 'board')
    lines{end + 1} = sprintf('"board": %s', boardText(rig.board));
  end
  % written beside the file and renamed over it once whole: a failed save
  % never leaves a cut rig file where the good one was
  partial = [file '.partial'];
  f = fopen(partial, 'w');
  if f < 0
    error('zelganSaveRig:file', 'cannot write %s', file);
  end
  text = sprintf('{\n  %s\n}\n', strjoin(lines', sprintf(',\n  ')));
  written = fprintf(f, '%s', text);
  problem = ferror(f);
  if fclose(f) ~= 0 && isempty(problem)
    problem = 'closing it failed';
  end
  listing = dir(partial);
  if isempty(problem) && (written < numel(text) || numel(listing) ~= 1 || listing.bytes ~= written)
    problem = sprintf('%d of its %d bytes reached the disk', sum([listing.bytes]), written);
  end
  problem = commitPartial(partial, file, problem);
  if ~isempty(problem)
    error('zelganSaveRig:file', 'cannot write %s (is its disk full?): %s; a file there before is unchanged', ...
          file, problem);
  end
end

function text = windowLine(window)
  % one window a line: its role, the constants or the focal its role takes,
  % and its place
  constants = sprintf('"focal": %s', numbers(window.focal));
  if ~strcmp(window.role, 'flat')
    constants = sprintf('"constants": [%s]', numbers(window.constants));
  end
  text = sprintf('{"role": %s, %s, "place": [%s]}', jsonencode(window.role), constants, numbers(window.place));
end

function text = numbers(values)
  % each value in the fewest digits that read back to the same double
  text = cell(1, numel(values));
  for k = 1:numel(values)
    for digits = 15:17
      text{k} = sprintf('%.*g', digits, values(k));
      if str2double(text{k}) == values(k)
        break;
      end
    end
  end
  text = strjoin(text, ', ');
end

function text = boardText(board)
  % the board's settings on one line, their numbers read back to the bit
  parts = cell(1, 0);
  for name = fieldnames(board)'
    value = board.(name{1});
    if ischar(value)
      value = jsonencode(value);
    elseif isempty(value)
      value = 'null';
    else
      value = numbers(value);
    end
    parts{end + 1} = sprintf('"%s": %s', name{1}, value); %#ok<AGROW>
  end
  text = ['{' strjoin(parts, ', ') '}'];
end
