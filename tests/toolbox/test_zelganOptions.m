% zelganOptions: options read by name, the defaults filled in unchecked,
% numbers given back as double, the last of an option given twice taken;
% every wrong option refused in the caller's name by the kind of fault,
% and a wrong table in zelganOptions' own.
table = {
  'frames', 100, 'number', 1, @(v) v >= 1 && v == round(v), 'a whole number >= 1'
  'output', 'frames', 'text', [], @(v) ~isempty(v), 'a folder name'
  'gains', [1 2], 'number', [2 3], [], '2 or 3 numbers'
  'watch', [], 'handle', [], [], 'a function handle'
  'picky', 0, 'number', 1, @(v) error('picky:test', 'a test that fails'), 'never right'};
[options, given] = zelganOptions('draw', {'output', 'run1', 'frames', int8(3), 'frames', 5}, table);
assert(isequal(options, struct('frames', 5, 'output', 'run1', 'gains', [1 2], 'watch', [], 'picky', 0)), ...
       'options read, the last frames taken');
assert(isequal(given, {'output', 'frames', 'frames'}), 'the names given, in order');
options = zelganOptions('draw', {'frames', int8(3)}, table);
assert(isa(options.frames, 'double') && options.frames == 3, 'a number comes back as double');
assert(isequal(zelganOptions('draw', {}, table), cell2struct(table(:, 2), table(:, 1), 1)), ...
       'the defaults, unchecked (picky''s too)');

bad = {
  {'frames'},                 'arguments', 'options come in name, value pairs'
  {3, 4},                     'arguments', 'options come in name, value pairs'
  {'fames', 2},               'arguments', 'unknown option fames; the options are frames, output, gains, watch, picky'
  {'frames', 'many'},         'class',     '^frames must be a whole number >= 1, not char$'
  {'frames', 1 + 2i},         'class',     'not complex double'
  {'frames', sparse(1)},      'class',     'not sparse double'
  {'frames', [1 2]},          'shape',     '^frames must be a whole number >= 1, not \[1 2\] double$'
  {'frames', 1:1e12},         'shape',     'not \[1 1000000000000\] double'
  {'gains', ones(2)},         'shape',     'gains must be 2 or 3 numbers'
  {'frames', 0.5},            'value',     '^frames must be a whole number >= 1$'
  {'frames', NaN},            'value',     'frames'
  {'output', ''},             'value',     'output must be a folder name'
  {'output', ['ab'; 'cd']},   'shape',     'output'
  {'watch', 1},               'class',     'watch must be a function handle'
  {'picky', 1},               'value',     'picky must be never right'
};
for k = 1:size(bad, 1)
  assertRaises(@() zelganOptions('draw', bad{k, 1}, table), ['draw:' bad{k, 2}], bad{k, 3});
end

wrongTables = {table(:, 1:5), [table; table(1, :)], [table; {'a b', 1, 'number', 1, [], 'x'}], ...
               [table; {'x', 1, 'numbers', 1, [], 'x'}], [table; {'x', 1, 'number', 'one', [], 'x'}], ...
               [table; {'x', 1, 'number', 1, 'good', 'x'}], [table; {'x', 1, 'number', 1, [], 7}]};
for k = 1:numel(wrongTables)
  assertRaises(@() zelganOptions('draw', {}, wrongTables{k}), 'zelganOptions:arguments', 'syntax');
end
assertRaises(@() zelganOptions('a b', {}, table), 'zelganOptions:arguments', 'syntax');
assertRaises(@() zelganOptions('draw', 'frames', table), 'zelganOptions:arguments', 'syntax');
assertRaises(@() zelganOptions('draw', {}), 'zelganOptions:arguments', 'syntax');
