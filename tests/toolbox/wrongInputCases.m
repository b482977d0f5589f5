function cases = wrongInputCases()
% cases = wrongInputCases(): wrong calls of every toolbox function, a struct
% array with
%   name    the function
%   args    the inputs of a call that is right, or a function giving them
%           (afresh for every call, where the call may use them up)
%   count   how many of them to pass (Inf: all)
%   input   the input replaced (0: none)
%   field   '' to replace the input by value, or a field of its first
%           element, replaced by value{1} or left out (value 'left out')
%   value   what replaces the input or the field
%   refuse  true where the call must raise an error: too few inputs, or an
%           input of a class the function cannot mean (a cell for a number)
%   others  prefixes of other functions' identifiers the function documents
%           as reaching its caller (the renderer's, without a window)
%   what    the call in words
% Each function has a call that is right (owner.field: the function handle
% in that field of what owner returns); every input in turn, and every
% field of a struct input, is replaced by each of a list of wrong values,
% and the call is made with each number of inputs short of the shortest
% call form.  Files the calls make go to the current folder.

  font = zelganStrokeFont();
  rig = struct('screen', 'planar', 'constants', [], 'focal', 1, 'windowParams', [0; 0; 64; 48; 0], ...
               'world', struct('unit', 'm', 'farthest', 100), 'bodyRadius', 0.25, 'notes', 'bench');
  rigFile = fullfile(pwd, 'rig.json');
  zelganSaveRig(rigFile, rig);
  world = zelganWorld(struct('walls', struct('from', [-1 2], 'to', [1 2])));
  named = zelganWorld(struct('walls', struct('from', [-1 2], 'to', [1 2], 'name', 'cue')));
  stripes = struct('kind', 'stripes', 'color', [1 1 1; 0 0 0], 'period', 0.25, 'angle', 0.5);
  overlay = zelganStatusText(zelganTextTable(font), 'A', 0.05, [0 0]);
  screens = struct('projection', {'planar', 'ring'}, 'window', {1, 1}, 'constants', {1, []});
  frameLog = zelganLogOpen(fullfile(pwd, 'frames.csv'), 1);
  zelganLogClose(zelganLogFrame(frameLog, 1:8, [0 0 0.6 0], [0.01 0], false));
  regions = struct('name', {'reward', 'start'}, 'center', {[3 3], []}, 'radius', {0.5, []}, ...
                   'x', {[], [-4 -2 -2 -4]}, 'y', {[], [-4 -4 -2 -2]});
  description = struct('walls', struct('from', [-1 2], 'to', [1 2], 'height', 1), ...
                       'start', [0 0 0], 'regions', struct('name', 'goal', 'area', [-1 1 1 1.5]));
  layout = {'monitors', 1, 'split', 2, 'size', [640 480], 'samples', 0, 'swapInterval', 'recipe', ...
            'refreshRate', 0, 'farthest', 100, 'cursor', 0};
  layoutKinds = [repmat({'text', 'number'}, 1, 4), {'text', 'any'}, repmat({'text', 'number'}, 1, 3)];
  renderer = {'zelganGLWindows:'};
  task = struct('world', world, 'states', struct('name', 'run', 'duration', 0.1), 'trials', 1);
  replayed = sessionFolder(world);

  % name, a right call, what each of its inputs is (number, text, struct or
  % any: either of several), the inputs of the shortest call form, and the
  % other functions' errors it passes on
  calls = {
    'zelganBallSteer', {0, [10 20], [5 5], [0.01 0.002]}, {'number', 'number', 'any', 'number'}, 4, {}
    'zelganEncoderSteer', {0.3, [0.5 10; 0.501 14], 4, 2 ^ -10}, {'number', 'number', 'any', 'number'}, 4, {}
    'zelganCalibrationPattern', {rig, 'elevations', -30:30:30, 'azimuths', 0:90:270, 'width', 2}, ...
        {'struct', 'text', 'number', 'text', 'number', 'text', 'number'}, 1, renderer
    'zelganFitFunnel', {[1 1 1 1], [-1 -0.5 0 0.5], [0.33 0.4 0.49 0.65]}, {'number', 'number', 'number'}, 3, {}
    'zelganFitRing', {[-0.5 0 0.5], [0.2 0.5 0.8]}, {'number', 'number'}, 2, {}
    'zelganFocal', {60}, {'number'}, 1, {}
    'zelganFocal', {30, 57}, {'number', 'number'}, 1, {}
    'zelganFrameImage', {rand(3, 4, 2, 'single')}, {'number'}, 1, {}
    'zelganFrameStep', {world, [0 0 0.6 0], [0.01 0], screens, overlay}, ...
        {'struct', 'number', 'number', 'struct', 'struct'}, 4, [renderer, {'zelganFrameChain:', 'zelganMoveGuard:'}]
    'zelganHeadingStep', {0.3, 0.05, 0.01}, {'number', 'number', 'number'}, 2, {}
    'zelganKeyboardSteer', {0, [], [1 1 265 1 0 0.5], [0.05 0.06]}, {'number', 'any', 'number', 'number'}, 3, {}
    'zelganKeyboardSteer', {0, [], [1 1 265 1 0 0.5], [3 3.6], 1 / 60}, {'number', 'any', 'number', 'any', 'number'}, 3, {}
    'zelganLoadRig', {rigFile}, {'text'}, 1, {}
    'zelganLogClose', @() {zelganLogOpen(fullfile(pwd, 'closed.csv'), 1)}, {'struct'}, 1, {}
    'zelganLogFrame', @() {zelganLogOpen(fullfile(pwd, 'more.csv'), 1), 1:8, [0 0 0.6 0], [0.01 0], false, ...
                           [1 1 265 1 0 0.5], [1 1]}, ...
        {'struct', 'number', 'number', 'number', 'any', 'number', 'number'}, 5, {}
    'zelganLogOpen', {fullfile(pwd, 'opened.csv'), 1, 1}, {'text', 'number', 'number'}, 2, {}
    'zelganLogPlot', {frameLog.file, fullfile(pwd, 'plot.png')}, {'any', 'text'}, 1, ...
        {'zelganLogSummary:', 'zelganWriteImage:'}
    'zelganLogSummary', {frameLog.file}, {'any'}, 1, {}
    'zelganOptions', {'myTask', {'frames', 3}, {'frames', 1, 'number', 1, @(v) v >= 1, 'a count'}}, ...
        {'text', 'any', 'any'}, 3, {'myTask:'}
    'zelganPhotodiode', {4 / 3, 'bottom-right', 0.2, 1, 10}, {'number', 'text', 'number', 'number', 'number'}, 5, {}
    'zelganRepaint', {named, 'cue', stripes}, {'struct', 'text', 'any'}, 3, {}
    'zelganRegionTest', {zelganRegions(regions), [0 0 0.6 0], false(1, 2)}, {'struct', 'number', 'any'}, 2, {}
    'zelganRegions', {regions}, {'any'}, 1, {}
    'zelganRigWindows', {rig}, {'struct'}, 1, {}
    'zelganRunSession', {task, 'output', fullfile(pwd, 'session'), 'input', -1, 'trials', 1}, ...
        {'struct', 'text', 'text', 'text', 'any', 'text', 'number'}, 1, ...
        [renderer, {'zelganTask:', 'zelganStartXvfb:', 'zelganFrameStep:'}]
    'zelganReplay', {replayed, 'frames', 1, 'images', fullfile(pwd, 'replayed')}, ...
        {'text', 'text', 'number', 'text', 'text'}, 1, ...
        [renderer, {'zelganLogSummary:', 'zelganWriteImage:', 'zelganStartXvfb:', 'zelganFrameStep:'}]
    'zelganSaveRig', {fullfile(pwd, 'saved.json'), rig}, {'text', 'struct'}, 2, {}
    'zelganStartXvfb', {64, 48}, {'number', 'number'}, 0, {}
    'zelganStatusText', {zelganTextTable(font), 'FRAME 12', 0.05, [-1.3 0.9], [1 1 0]}, ...
        {'struct', 'text', 'number', 'number', 'number'}, 4, {}
    'zelganStrokeFont', {}, {}, 0, {}
    'zelganStrokeText', {font, 'FRAME 12', 0.05, [-1.3 0.9], [1 1 0]}, ...
        {'struct', 'text', 'number', 'number', 'number'}, 4, {}
    'zelganTask', {task}, {'struct'}, 1, {}
    'zelganTextTable', {font}, {'struct'}, 1, {}
    'zelganWallOutlines', {[-3 -3 3 -3; 3 -3 3 3], 0.25}, {'number', 'number'}, 2, {}
    'zelganWindowLayout', [{int32([0 0; 0 0; 1280 1280; 1024 1024])}, layout], [{'number'}, layoutKinds], 1, {}
    'zelganWindows', {}, {}, 0, {}
    'zelganWindows.draw', {1, 1, [-1 -1 1; 1 -1 1; 0 1 1]', int32([0; 1; 2]), eye(3), overlay}, ...
        {'number', 'number', 'number', 'number', 'number', 'struct'}, 6, renderer
    'zelganWindows.blending', {true}, {'any'}, 1, renderer
    'zelganWorld', {description}, {'struct'}, 1, {}
    'zelganWriteImage', {rand(4, 5, 3), fullfile(pwd, 'image.png')}, {'number', 'text'}, 2, {}
  };
  missing = setdiff(toolboxFunctions(), calls(:, 1));
  if ~isempty(missing)
    error('test:cases', 'no wrong calls for %s', strjoin(missing, ', '));
  end

  % label, value
  wrong = {
    'a cell', {1}
    'a struct', struct('a', 1)
    'a struct array', struct('a', {1, 2})
    'a char', 'abc'
    'a char matrix', ['ab'; 'cd']
    'a function handle', @sin
    'complex', 1 + 2i
    'logical', true
    'int32', int32(3)
    'single', single(0.5)
    'NaN', NaN
    'Inf', Inf
    '-Inf', -Inf
    'negative', -5
    'zero', 0
    'huge', 1e12
    'empty', []
    'empty 0 x 3', zeros(0, 3)
    'a 3 x 3 x 3 array', ones(3, 3, 3)
    'a row of 7', [1 2 3 4 5 6 7]
    'a range of 1e12 values', 1:1e12
  };

  cases = struct('name', {}, 'args', {}, 'count', {}, 'input', {}, 'field', {}, 'value', {}, ...
                 'refuse', {}, 'others', {}, 'what', {});
  % calls seen failing in use with Octave's own errors, as they were made
  seen = {
    'zelganStatusText', {{'abc'}}
    'zelganStatusText', {-5}
    'zelganStatusText', {struct()}
    'zelganBallSteer', {0, [3 4], [1 2], 0.01}
  };
  for c = 1:size(seen, 1)
    cases(end + 1) = struct('name', seen{c, 1}, 'args', {seen{c, 2}}, 'count', Inf, 'input', 0, 'field', '', ...
                            'value', [], 'refuse', true, 'others', {{}}, 'what', [seen{c, 1} ', as seen in use']); %#ok<AGROW>
  end
  for c = 1:size(calls, 1)
    [name, make, kinds, shortest, others] = calls{c, :};
    one = @(count, input, field, value, refuse, what) struct('name', name, 'args', {make}, 'count', count, ...
        'input', input, 'field', field, 'value', {value}, 'refuse', refuse, 'others', {others}, ...
        'what', [name ', ' what]);
    for count = 0:shortest - 1
      cases(end + 1) = one(count, 0, '', [], true, sprintf('%d inputs', count)); %#ok<AGROW>
    end
    args = make;
    if isa(make, 'function_handle')
      args = make();
    end
    for a = 1:numel(args)
      for w = 1:size(wrong, 1)
        [label, value] = wrong{w, :};
        cases(end + 1) = one(Inf, a, '', value, isWrongClass(value, kinds{a}), ...
                             sprintf('input %d %s', a, label)); %#ok<AGROW>
      end
      if ~isstruct(args{a}) || isempty(args{a})
        continue;
      end
      % the fields of a struct input, each left out or replaced
      for field = fieldnames(args{a})'
        cases(end + 1) = one(Inf, a, field{1}, 'left out', false, ...
                             sprintf('input %d without %s', a, field{1})); %#ok<AGROW>
        for w = 1:size(wrong, 1)
          [label, value] = wrong{w, :};
          cases(end + 1) = one(Inf, a, field{1}, {value}, false, ...
                               sprintf('input %d with %s %s', a, field{1}, label)); %#ok<AGROW>
        end
      end
    end
  end
end

function folder = sessionFolder(world)
  % a session folder of one frame, as zelganRunSession writes it
  folder = fullfile(pwd, 'session1');
  mkdir(folder);
  frameLog = zelganLogOpen(fullfile(folder, 'frames.csv'), 1, [], [], {'trial', 'state'});
  zelganLogClose(zelganLogFrame(frameLog, 1:8, [0 0 0.6 0], [0 0], false, [], [], [1 1]));
  drawn = struct('worlds', {{world}}, 'conditionWorld', 1, 'screens', struct('projection', 'planar'), ...
                 'windows', [0; 0; 64; 48; 0]);
  save(fullfile(folder, 'world.mat'), '-struct', 'drawn', '-v7');
  for file = {'trials.csv', 'trial,condition\n1,1\n'; 'session.json', '{"show": ["world"]}'}'
    fid = fopen(fullfile(folder, file{1}), 'w');
    fprintf(fid, file{2});
    fclose(fid);
  end
end

function yes = isWrongClass(value, kind)
  % a value the function cannot take for an input of this kind, so that
  % working on it could only give wrong figures
  switch kind
    case 'number', yes = ~(isnumeric(value) || islogical(value)) || ~isreal(value);
    case 'text', yes = ~ischar(value);
    case 'struct', yes = ~isstruct(value);
    otherwise, yes = false;
  end
end

function names = toolboxFunctions()
  % every function of the toolbox, so that a new one cannot go untested
  files = dir(fullfile(fileparts(which('zelganStrokeFont')), '*.m'));
  names = {};
  for k = 1:numel(files)
    text = fileread(fullfile(files(k).folder, files(k).name));
    if ~isempty(regexp(text, '^\s*function\s', 'once', 'lineanchors'))
      names{end + 1} = files(k).name(1:end - 2); %#ok<AGROW>
    end
  end
end
