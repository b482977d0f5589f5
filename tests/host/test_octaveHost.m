% An Octave host as the modules rely on it, through the probe module built
% beside the modules (octaveProbe.cpp): arrays made unfilled or zero-filled
% in every class and shape, errors, output slots, writes into inputs however
% Octave stores them, and the exit hook.
moduleDir = fileparts(which('mapPlanar'));
addpath(fullfile(moduleDir, 'probe'));

% made unfilled, every value then written; made zero-filled
classes = {'double', 6; 'single', 7; 'int32', 12; 'uint32', 13; 'logical', 3};
shapes = {[2 3 4], [1 1], [3 1], [0 5], [4 0 2], [1 7]};
for c = 1:size(classes, 1)
  for s = 1:numel(shapes)
    dims = shapes{s};
    label = sprintf('%s %s', classes{c, 1}, mat2str(dims));
    made = octaveProbe(0, dims, classes{c, 2});
    expected = reshape(1:prod(dims), dims);
    if strcmp(classes{c, 1}, 'logical')
      expected = mod(expected, 2) == 1;
    end
    if ~strcmp(class(made), classes{c, 1}) || ~isequal(size(made), size(expected)) ...
        || ~isequal(made, cast(expected, classes{c, 1}))
      error('test:unfilled', 'unfilled %s came back as %s %s', label, class(made), ...
            mat2str(size(made)));
    end
    zeroed = octaveProbe(1, dims, classes{c, 2});
    if ~strcmp(class(zeroed), classes{c, 1}) || ~isequal(size(zeroed), size(expected)) ...
        || any(zeroed(:))
      error('test:zeroed', 'zero-filled %s came back as %s %s', label, class(zeroed), ...
            mat2str(size(zeroed)));
    end
  end
end

% an error reaches the caller with its identifier; nothing is stored, and
% what the call made is freed (50 calls each made 8 MB)
residentKb = @() sscanf(regexp(fileread('/proc/self/status'), 'RssAnon:\s*(\d+)', ...
                               'tokens', 'once'){1}, '%d');
before = residentKb();
for k = 1:50
  assertRaises(@() octaveProbe(2), 'octaveProbe:asked', '^octaveProbe: asked to fail with 42$');
end
if residentKb() - before > 100 * 1024
  error('test:freed', 'the failed calls grew the process by %d kB', residentKb() - before);
end
result = 7;
try
  result = octaveProbe(2);
catch
end
assertSameBits(result, 7, 'the output of a failed call');

% as many outputs as asked for, one when none is
[a, b, c] = octaveProbe(3);
assertSameBits([a b c], [1 2 3], 'three slots');
octaveProbe(3);
assertSameBits(ans, 1, 'no output asked for');

% writes into a double input land where Octave holds it: in the caller's
% full array, scalar included; a range is made full for the call only
full = zeros(1, 3);
assertSameBits(octaveProbe(5, full), [6 3 0], 'full input');
assertSameBits(full, [1 1 1], 'full input after the write');
one = zeros(1, 1);
octaveProbe(5, one);
assertSameBits(one, 1, 'scalar input after the write');
range = 1:4;
assertSameBits(octaveProbe(5, range), [6 4 10], 'range input');
assertSameBits(range, [1 2 3 4], 'range input after the write');
assertSameBits(octaveProbe(5, 2:-1:1), [6 2 3], 'descending range');
identity = eye(2);
assertSameBits(octaveProbe(5, identity), [6 4 2], 'diagonal matrix input');
assertSameBits(identity, [1 0; 0 1], 'diagonal matrix after the write');

% the exit hook runs when the module is cleared, and when Octave exits
mark = fullfile(getenv('ZELGAN_TEST_WORK'), 'exitHook.txt');
setenv('ZELGAN_PROBE_EXIT_FILE', mark);
octaveProbe(4);
clear octaveProbe;
if ~exist(mark, 'file') || numel(strfind(fileread(mark), 'exit hook ran')) ~= 1
  error('test:exitHook', 'the exit hook did not run when the module was cleared');
end
octave = fullfile(OCTAVE_HOME, 'bin', 'octave-cli');
system(sprintf('"%s" --norc --no-history --quiet --eval "addpath(''%s''); octaveProbe(4);"', ...
               octave, fullfile(moduleDir, 'probe')));
if numel(strfind(fileread(mark), 'exit hook ran')) ~= 2
  error('test:exitHook', 'the exit hook did not run when Octave exited');
end
